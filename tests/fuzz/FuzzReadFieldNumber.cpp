// Any text typed into a field reads as a finite number, and a leading minus negates exactly.

#include "core/numbers/NumberText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    const double value = tarvel::ReadFieldNumber(text);
    if (!std::isfinite(value))
        std::abort();
    if (!text.empty() && text[0] != '-' && text[0] != '+' && text[0] != ' ' && text[0] != '\t') {
        if (tarvel::ReadFieldNumber("-" + text) != -value)
            std::abort();
    }
    return 0;
}
