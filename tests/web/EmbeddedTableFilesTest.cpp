// The page's tables as bytes built into its core, read by the same loader under the page's runtime
// (no file system): the same rules and messages as files on a disk, named as the page always named them.
#include "web/EmbeddedTableFiles.h"

#include "core/tables/ReferenceTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvel::web {
namespace {

std::string Lines(int count, std::string_view lineEnd)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + std::string(lineEnd);
    return text;
}

// The loader's report over these files, or "" when it loaded.
std::string LoadError(const std::vector<EmbeddedFile> &files, ReferenceTables &tables)
{
    try {
        LoadReferenceTables(tables, ",", EmbeddedTableFiles(files));
        return "";
    } catch (const RunTimeError &error) {
        return error.what();
    }
}

TEST(EmbeddedTableFilesTest, LoadsTheBytesAsTheirFiles)
{
    const std::string full = "\xEF\xBB\xBF" + Lines(841, "\r\n");
    const std::string withComma = "0,5\n" + Lines(841, "\n").substr(2);
    ReferenceTables tables;
    EXPECT_EQ(LoadError({{"txt/plotnost.txt", withComma}, {"txt/vessah.txt", full}, {"txt/voda.txt", full}}, tables),
              "");
    EXPECT_EQ(tables.plotnost[0], 0.5);
    EXPECT_EQ(tables.plotnost[840], 840);
    EXPECT_EQ(tables.vessah[0], 0);
    EXPECT_EQ(tables.voda[840], 840);
}

TEST(EmbeddedTableFilesTest, ReportsAsTheLoaderDoes)
{
    const std::string full = Lines(841, "\n");
    const struct {
        std::vector<EmbeddedFile> files;
        std::string report;
    } cases[] = {
        {{{"txt/plotnost.txt", full}, {"txt/vessah.txt", full}}, "Файл таблицы «txt/voda.txt» не найден."},
        {{{"txt/plotnost.txt", full}, {"txt/vessah.txt", ""}, {"txt/voda.txt", full}},
         "Файл таблицы «txt/vessah.txt» кончается раньше строки 1: в нём должно быть не меньше 841 строки, по "
         "числу на строку."},
        {{{"txt/plotnost.txt", Lines(840, "\n")}, {"txt/vessah.txt", full}, {"txt/voda.txt", full}},
         "Файл таблицы «txt/plotnost.txt» кончается раньше строки 841: в нём должно быть не меньше 841 строки, "
         "по числу на строку."},
        {{{"txt/plotnost.txt", full}, {"txt/vessah.txt", full}, {"txt/voda.txt", std::string_view("1\0\n", 3)}},
         "Файл таблицы «txt/voda.txt», строка 1: «1\xEF\xBF\xBD» — не число."},
        {{{"txt/voda.txt", full}}, "Файл таблицы «txt/plotnost.txt» не найден."},
        {{},
         "В папке «/», из которой запущена программа, нет папки txt с таблицами plotnost.txt, vessah.txt и "
         "voda.txt: программа читает их из папки, в которой её запускают."},
    };
    for (const auto &[files, report] : cases) {
        ReferenceTables tables;
        EXPECT_EQ(LoadError(files, tables), report);
        EXPECT_EQ(tables.plotnost[840], 0); // untouched
    }
}

} // namespace
} // namespace tarvel::web
