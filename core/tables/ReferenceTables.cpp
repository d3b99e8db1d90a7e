#include "core/tables/ReferenceTables.h"

#include "core/numbers/NumberText.h"
#include "core/numbers/RunTimeError.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tarvel {
namespace {

constexpr std::size_t QuotedLineLength = 40; // characters of a bad line shown in the report

// A file opened for reading, closed when it goes.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE *)>;

enum class LineRead { Line, End, TooLong, Failed };

// A table file read a block at a time: one call into the C library for each block, not for each byte.
class LineReader {
public:
    explicit LineReader(std::FILE *file) : file_(file) {}

    // Reads one line without its end (CR, CR LF or LF), holding at most MaxTableLineLength bytes of it:
    // a longer line is reported as such and the rest of it is never read. End at the end of the file
    // when nothing is left, so a last line without a line end still counts, and an empty last line after
    // a line end does not.
    LineRead Next(std::string &line)
    {
        line.clear();
        for (bool any = false;; any = true) {
            if (next_ == end_ && !Fill())
                return std::ferror(file_) ? LineRead::Failed : any ? LineRead::Line : LineRead::End;
            const char *const stop = buffer_.data() + end_;
            const char *const begin = buffer_.data() + next_;
            const char *lineEnd = begin;
            while (lineEnd != stop && *lineEnd != '\n' && *lineEnd != '\r')
                ++lineEnd;
            const auto count = static_cast<std::size_t>(lineEnd - begin);
            if (count > MaxTableLineLength - line.size())
                return LineRead::TooLong;
            line.append(begin, count);
            next_ += count;
            if (lineEnd == stop)
                continue;
            ++next_;
            if (*lineEnd == '\r' && (next_ != end_ || Fill()) && buffer_[next_] == '\n')
                ++next_;
            return LineRead::Line;
        }
    }

private:
    bool Fill()
    {
        next_ = 0;
        end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        return end_ != 0;
    }

    std::FILE *file_;
    std::array<char, 4096> buffer_{};
    std::size_t next_ = 0;
    std::size_t end_ = 0;
};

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

using SeparatorSource = std::function<std::string_view()>;

void LoadTable(Table &table, const TableFiles &files, std::string_view relativePath,
               const SeparatorSource &decimalSeparator)
{
    const std::string shownPath = files.Shown(relativePath);
    const auto Fault = [&](const std::string &what) { return RunTimeError("Файл таблицы «" + shownPath + "»" + what); };

    // Only a regular file is opened: a FIFO would block the start, a device such as /dev/zero never ends.
    const TableFiles::Entry entry = files.Find(relativePath);
    if (entry == TableFiles::Entry::Missing)
        Raise(Fault(" не найден."));
    if (entry == TableFiles::Entry::Other)
        Raise(Fault(" — не обычный файл (папка, канал или устройство): таблицу из него не прочитать."));
    const File file(files.Open(relativePath), &std::fclose);
    if (!file)
        Raise(Fault(": не удаётся открыть."));

    LineReader reader(file.get());
    std::string line;
    line.reserve(MaxTableLineLength);
    for (int index = 0; index < TableLength; ++index) {
        const auto lineNumber = [index] { return std::to_string(index + 1); };
        switch (reader.Next(line)) {
        case LineRead::Line: break;
        case LineRead::End:
            Raise(Fault(" кончается раньше строки " + lineNumber() + ": в нём должно быть не меньше " +
                        std::to_string(TableLength) + " строки, по числу на строку."));
        case LineRead::TooLong:
            Raise(Fault(", строка " + lineNumber() + ": длиннее " + std::to_string(MaxTableLineLength) +
                        " байт, а в строке должно быть одно число."));
        case LineRead::Failed: Raise(Fault(", строка " + lineNumber() + ": ошибка чтения."));
        }
        if (index == 0 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        // The point is read under any separator, so the separator is asked for by no other line.
        std::optional<double> value = ReadTableNumber(line, {});
        if (!value)
            value = ReadTableNumber(line, decimalSeparator());
        if (!value)
            Raise(Fault(", строка " + lineNumber() + ": «" + QuoteLine(line) + "» — не число."));
        table[static_cast<std::size_t>(index)] = *value;
    }
}

} // namespace

TablesFolderMissing::TablesFolderMissing(std::string folder)
    : RunTimeError("В папке «" + folder +
                   "», из которой запущена программа, нет папки txt с таблицами plotnost.txt, vessah.txt и "
                   "voda.txt: программа читает их из папки, в которой её запускают."),
      folder_(std::move(folder))
{
}

void LoadReferenceTables(ReferenceTables &tables, std::string_view decimalSeparator, const TableFiles &files)
{
    LoadReferenceTables(
        tables, [decimalSeparator] { return decimalSeparator; }, files);
}

void LoadReferenceTables(ReferenceTables &tables, const SeparatorSource &decimalSeparator, const TableFiles &files)
{
    if (files.Find("txt") == TableFiles::Entry::Missing)
        Raise(TablesFolderMissing(files.ShownWorkingDirectory()));
    ReferenceTables loaded; // filled whole or not at all
    LoadTable(loaded.plotnost, files, "txt/plotnost.txt", decimalSeparator);
    LoadTable(loaded.vessah, files, "txt/vessah.txt", decimalSeparator);
    LoadTable(loaded.voda, files, "txt/voda.txt", decimalSeparator);
    tables = loaded;
}

} // namespace tarvel
