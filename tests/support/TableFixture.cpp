/*
 * Gives tests a temporary folder with a txt subfolder, laid out as the table loader expects, and
 * the contents to put in it. The constructor makes the folder, Write and WriteAll fill it, and the
 * destructor removes it with everything inside. TableText turns tables into file text, one number
 * per line.
 */
#include "tests/support/TableFixture.h"

#include "core/numbers/NumberText.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace tarvel::test {

TableFolder::TableFolder()
{
    std::random_device random;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        root_ = base / ("tarvel-test-" + std::to_string(random()));
        // False means the name is already taken, so another random one is tried and no existing
        // folder is shared.
        if (std::filesystem::create_directory(root_)) {
            std::filesystem::create_directory(root_ / "txt");
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TableFolder::~TableFolder()
{
    // With an error code, remove_all reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void TableFolder::Write(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(root_ / "txt" / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write a table fixture");
}

void TableFolder::WriteAll(const ReferenceTables &tables, std::string_view decimalSeparator) const
{
    Write("plotnost.txt", TableText(tables.plotnost, decimalSeparator));
    Write("vessah.txt", TableText(tables.vessah, decimalSeparator));
    Write("voda.txt", TableText(tables.voda, decimalSeparator));
}

std::string TableText(const Table &table, std::string_view decimalSeparator)
{
    std::string text;
    for (const double value : table) {
        text += FormatNumber(value, decimalSeparator);
        text += '\n';
    }
    return text;
}

std::string CountingLines(int count, std::string_view lineEnd, bool finalEnd)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i);
        // Without finalEnd the last line stays open: a count of 3 with "\n" gives "0\n1\n2".
        if (finalEnd || i + 1 < count)
            text += lineEnd;
    }
    return text;
}

ReferenceTables SimpleTables()
{
    ReferenceTables tables;
    for (std::size_t i = 0; i < tables.plotnost.size(); ++i) {
        const auto index = static_cast<double>(i);
        // Rises with the index, as the density lookup needs. Row 200 holds 1.1, 234 and 800.
        tables.plotnost[i] = 1 + index / 2000;
        tables.vessah[i] = index + 34;
        tables.voda[i] = 1000 - index;
    }
    return tables;
}

} // namespace tarvel::test
