// Arbitrary bytes as the three table files (split at the first two 0xFF bytes): the load fills every
// row with a finite number or raises RunTimeError, and never anything else.

#include "core/numbers/RunTimeError.h"
#include "core/tables/ReferenceTables.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

const std::filesystem::path &Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("tarvel-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path / "txt");
        return path;
    }();
    return folder;
}

void Write(const char *name, std::string_view bytes)
{
    std::ofstream out(Folder() / "txt" / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool AllFinite(const tarvel::Table &table)
{
    for (const double value : table) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    std::string_view parts[3];
    for (int i = 0; i < 2; ++i) {
        const std::size_t cut = rest.find('\xFF');
        parts[i] = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    }
    parts[2] = rest;
    Write("plotnost.txt", parts[0]);
    Write("vessah.txt", parts[1]);
    Write("voda.txt", parts[2]);

    tarvel::ReferenceTables tables;
    try {
        tarvel::LoadReferenceTables(tables, size % 2 ? "," : ".", Folder());
    } catch (const tarvel::RunTimeError &error) {
        if (std::string_view(error.what()).find("txt/") == std::string_view::npos)
            std::abort(); // every load error names its file
        return 0;
    }
    if (!AllFinite(tables.plotnost) || !AllFinite(tables.vessah) || !AllFinite(tables.voda))
        std::abort();
    return 0;
}
