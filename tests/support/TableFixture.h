#pragma once

// A throw-away working directory with a txt/ folder for table files.

#include "core/tables/ReferenceTables.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tarvel::test {

class TableFolder {
public:
    TableFolder();
    ~TableFolder();
    TableFolder(const TableFolder &) = delete;
    TableFolder &operator=(const TableFolder &) = delete;

    const std::filesystem::path &Root() const { return root_; }
    // Writes txt/<name> with exactly these bytes.
    void Write(std::string_view name, std::string_view bytes) const;
    void WriteAll(const ReferenceTables &tables, std::string_view decimalSeparator = ".") const;

private:
    std::filesystem::path root_;
};

// One value a line, LF after each, written with the given separator.
std::string TableText(const Table &table, std::string_view decimalSeparator = ".");
// Lines "0", "1", ... "count-1", each followed by `lineEnd` (none after the last when `finalEnd` is false).
std::string CountingLines(int count, std::string_view lineEnd = "\n", bool finalEnd = true);

// Small, easily checked tables (the page's tests build a page over them too, tarvel_fixture_tables):
// plotnost[i] = 1 + i/2000, so a reading R matches every i <= 2R;
// vessah[i] = i + 34, so vessah[166] = 200; voda[i] = 1000 - i, so voda[166] = 834.
ReferenceTables SimpleTables();

} // namespace tarvel::test
