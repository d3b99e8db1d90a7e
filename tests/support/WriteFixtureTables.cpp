// Writes the fixture tables of the core's tests (SimpleTables) into FOLDER, for a page built over them.
//   tarvel_fixture_tables FOLDER [faulty]
// "faulty" makes vessah[166] 0: the standard content's sugar, which the reading's section divides by.

#include "tests/support/TableFixture.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::string_view(argv[2]) != "faulty")) {
        std::cerr << "usage: tarvel_fixture_tables FOLDER [faulty]\n";
        return 2;
    }
    tarvel::ReferenceTables tables = tarvel::test::SimpleTables();
    if (argc == 3)
        tables.vessah[static_cast<std::size_t>(tarvel::StandardIndex)] = 0;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto &[name, table] : {std::pair{"plotnost.txt", &tables.plotnost},
                                      std::pair{"vessah.txt", &tables.vessah}, std::pair{"voda.txt", &tables.voda}}) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << tarvel::test::TableText(*table);
        if (!out.flush()) {
            std::cerr << "tarvel_fixture_tables: cannot write " << (folder / name).string() << '\n';
            return 1;
        }
    }
    return 0;
}
