// Arbitrary bytes as the three table files (split at the first two 0xFF bytes): the load fills every
// row with a finite number or raises RunTimeError naming its file, and never anything else; it never
// accepts a table whose first rows hold a line over MaxTableLineLength bytes.

#include "core/numbers/RunTimeError.h"
#include "core/tables/ReferenceTables.h"

#include <algorithm>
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

// The longest of the first `lines` lines, ends (CR, CR LF, LF) left out.
std::size_t LongestLine(std::string_view bytes, std::size_t lines)
{
    std::size_t longest = 0;
    for (std::size_t line = 0; line < lines && !bytes.empty(); ++line) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
        longest = std::max(longest, end);
        const std::size_t next = bytes.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
        bytes.remove_prefix(std::min(next, bytes.size()));
    }
    return longest;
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
    for (const std::string_view part : parts) {
        if (LongestLine(part, static_cast<std::size_t>(tarvel::TableLength)) > tarvel::MaxTableLineLength)
            std::abort();
    }
    return 0;
}
