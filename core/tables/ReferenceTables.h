#pragma once

// The three reference tables: syrup of sugar content i/10 % for every index i from 0 (0.0 %) to 840 (84.0 %).
// They are read once at start from txt/ below the working directory and only read afterwards.

#include "core/numbers/RunTimeError.h"
#include "core/tables/TableFiles.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarvel {

inline constexpr int TableLength = 841;
inline constexpr int StandardIndex = 166; // 16.6 %, the content of the standard wash
// The content of the last row, %: the highest any lookup reaches.
inline constexpr double HighestContent = (TableLength - 1) / 10.0;
// The longest table line read: far more than any number needs, and it keeps the memory of a load small
// whatever a file holds.
inline constexpr std::size_t MaxTableLineLength = 256;

using Table = std::array<double, TableLength>;

struct ReferenceTables {
    Table plotnost{}; // density relative to water (water = 1)
    Table vessah{};   // grams of sugar in one litre of syrup
    Table voda{};     // millilitres of water in one litre of syrup
};

// The working directory has no txt folder at all: the program was started somewhere else than beside its
// tables. `folder` is that directory, absolute, as the user reads it, to be told where the program looked.
class TablesFolderMissing : public RunTimeError {
public:
    explicit TablesFolderMissing(std::string folder);
    const std::string &Folder() const { return folder_; }

private:
    std::string folder_;
};

// Fills the tables from "txt/plotnost.txt", "txt/vessah.txt" and "txt/voda.txt", in that order, resolved
// through `files` (against `workingDirectory`, the process's current directory when empty). Exactly the first 841 lines
// of each file are read; a line ends at CR, CR LF or LF, and a UTF-8 byte order mark is skipped. Each line is a number
// in the user's convention (ParseTableNumber). Raises TablesFolderMissing when there is no txt at all, otherwise
// RunTimeError naming the file and line for the first fault found: a file that is missing or no regular file (a folder,
// a FIFO, a device), a short file, a line over MaxTableLineLength bytes, a line that is not a number. The tables are
// left untouched then. Nothing is ever written to the files.
void LoadReferenceTables(ReferenceTables &tables, std::string_view decimalSeparator, const TableFiles &files);
// The same with the separator asked for only by a line that the point alone does not read.
void LoadReferenceTables(ReferenceTables &tables, const std::function<std::string_view()> &decimalSeparator,
                         const TableFiles &files);
// The same over std::filesystem (FileSystemTableFiles).
void LoadReferenceTables(ReferenceTables &tables, std::string_view decimalSeparator,
                         const std::filesystem::path &workingDirectory = {});

} // namespace tarvel
