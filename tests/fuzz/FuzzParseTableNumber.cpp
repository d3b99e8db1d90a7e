// A table line is read as a finite number or rejected with the loader's error; what FormatNumber writes
// of a number reads back to the same written figure under both separators.

#include "core/numbers/NumberText.h"
#include "core/numbers/RunTimeError.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view Separators[] = {".", ",", "\u066B"};

void ExpectRoundTrip(double value, std::string_view separator)
{
    // Fifteen digits of a double within 1e-15 of the largest one round past it and cannot be read back.
    if (std::fabs(value) > 1.797693134862315e308)
        return;
    const std::string written = tarvel::FormatNumber(value, separator);
    const std::optional<double> back = tarvel::ReadTableNumber(written, separator);
    if (!back || tarvel::FormatNumber(*back, separator) != written)
        std::abort();
    // Fifteen significant digits: within half a unit of the fifteenth.
    if (std::fabs(*back - value) > std::fabs(value) * 1e-14)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view separator = Separators[data[0] % 3];
    const std::string line(reinterpret_cast<const char *>(data + 1), size - 1);
    const std::optional<double> value = tarvel::ReadTableNumber(line, separator);
    try {
        const double parsed = tarvel::ParseTableNumber(line, separator);
        if (!value || parsed != *value || !std::isfinite(parsed))
            std::abort();
    } catch (const tarvel::RunTimeError &) {
        if (value)
            std::abort();
        return 0;
    }
    for (const std::string_view other : Separators)
        ExpectRoundTrip(*value, other);
    return 0;
}
