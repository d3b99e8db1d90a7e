#pragma once

// The three reference tables: syrup of sugar content i/10 % for every index i from 0 (0.0 %) to 840 (84.0 %).
// They are read once at start from txt/ below the working directory and only read afterwards.

#include <array>
#include <filesystem>
#include <string_view>

namespace tarvel {

inline constexpr int TableLength = 841;
inline constexpr int StandardIndex = 166; // 16.6 %, the content of the standard wash

using Table = std::array<double, TableLength>;

struct ReferenceTables {
    Table plotnost{}; // density relative to water (water = 1)
    Table vessah{};   // grams of sugar in one litre of syrup
    Table voda{};     // millilitres of water in one litre of syrup
};

// Fills the tables from "txt/plotnost.txt", "txt/vessah.txt" and "txt/voda.txt", in that order, resolved
// against `workingDirectory` (the process's current directory when empty). Exactly the first 841 lines of
// each file are read; a line ends at CR, CR LF or LF, and a UTF-8 byte order mark is skipped. Each line is a
// number in the user's convention (ParseTableNumber). Raises RunTimeError naming the file and line for the
// first fault found; the tables are left untouched then. Nothing is ever written to the files.
void LoadReferenceTables(ReferenceTables &tables, std::string_view decimalSeparator,
                         const std::filesystem::path &workingDirectory = {});

} // namespace tarvel
