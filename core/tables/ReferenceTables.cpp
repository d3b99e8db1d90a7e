#include "core/tables/ReferenceTables.h"

#include "core/numbers/NumberText.h"
#include "core/numbers/RunTimeError.h"

#include <fstream>
#include <optional>
#include <string>

namespace tarvel {
namespace {

constexpr std::size_t QuotedLineLength = 40; // characters of a bad line shown in the report

// Reads one line without its end (CR, CR LF or LF). False at the end of the file when nothing is left,
// so a last line without a line end still counts, and an empty last line after a line end does not.
bool ReadLine(std::streambuf &file, std::string &line)
{
    using Traits = std::char_traits<char>;
    line.clear();
    for (bool any = false;; any = true) {
        const int c = file.sbumpc();
        if (c == Traits::eof())
            return any;
        if (c == '\n')
            return true;
        if (c == '\r') {
            if (file.sgetc() == '\n')
                file.sbumpc();
            return true;
        }
        line += Traits::to_char_type(c);
    }
}

// The line as it can be shown to the user: valid UTF-8, no control characters, cut to a sane length.
std::string QuoteLine(std::string_view line)
{
    constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    std::string quoted;
    std::size_t characters = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        if (characters == QuotedLineLength) {
            quoted += "…";
            break;
        }
        const auto lead = static_cast<unsigned char>(line[pos]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool valid = length != 0 && pos + length <= line.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(line[pos + k]) & 0xC0) == 0x80;
        if (!valid || (length == 1 && (lead < 0x20 || lead == 0x7F))) {
            quoted += Replacement;
            ++pos;
        } else {
            quoted += line.substr(pos, length);
            pos += length;
        }
        ++characters;
    }
    return quoted;
}

void LoadTable(Table &table, const std::filesystem::path &workingDirectory, const char *relativePath,
               std::string_view decimalSeparator)
{
    const std::filesystem::path path =
        workingDirectory.empty() ? std::filesystem::path(relativePath) : workingDirectory / relativePath;
    const std::string shownPath = path.generic_string();
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open() || std::filesystem::is_directory(path))
        throw RunTimeError("Не удаётся открыть файл таблицы «" + shownPath + "».");

    std::string line;
    for (int index = 0; index < TableLength; ++index) {
        const int lineNumber = index + 1;
        if (!ReadLine(*file.rdbuf(), line))
            throw RunTimeError("Файл таблицы «" + shownPath + "» кончается раньше строки " +
                               std::to_string(lineNumber) + ": в нём должно быть не меньше " +
                               std::to_string(TableLength) + " строки, по числу на строку.");
        if (index == 0 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        const std::optional<double> value = ReadTableNumber(line, decimalSeparator);
        if (!value)
            throw RunTimeError("Файл таблицы «" + shownPath + "», строка " + std::to_string(lineNumber) + ": «" +
                               QuoteLine(line) + "» — не число.");
        table[static_cast<std::size_t>(index)] = *value;
    }
}

} // namespace

void LoadReferenceTables(ReferenceTables &tables, std::string_view decimalSeparator,
                         const std::filesystem::path &workingDirectory)
{
    ReferenceTables loaded; // filled whole or not at all
    LoadTable(loaded.plotnost, workingDirectory, "txt/plotnost.txt", decimalSeparator);
    LoadTable(loaded.vessah, workingDirectory, "txt/vessah.txt", decimalSeparator);
    LoadTable(loaded.voda, workingDirectory, "txt/voda.txt", decimalSeparator);
    tables = loaded;
}

} // namespace tarvel
