/*
 * Loads the three reference tables from text files and checks the values as well as the messages
 * for refused files. Line k + 1 of a file fills index k, and 841 lines are needed; whatever
 * follows them is ignored. The files are taken in the order plotnost, vessah, voda, and the first
 * fault ends the load without changing the caller's tables. Real files in a TableFolder serve the
 * earlier tests, while the last one gives the loader a fake file source held in memory.
 */
#include "tests/support/TableFixture.h"

#include "core/numbers/RunTimeError.h"
#include "core/tables/ReferenceTables.h"

#include <gtest/gtest.h>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#endif

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>

#include <ostream>

#include <string>
#include <vector>

namespace tarvel {
namespace {

using test::CountingLines;
using test::TableFolder;

// Writes the three files with the same text and loads them, returning the error message or "".
std::string LoadAll(const TableFolder &folder, ReferenceTables &tables, const std::string &text,
                    std::string_view separator = ".")
{
    for (const char *name : {"plotnost.txt", "vessah.txt", "voda.txt"})
        folder.Write(name, text);
    try {
        LoadReferenceTables(tables, separator, folder.Root());
        return "";
    } catch (const RunTimeError &error) {
        return error.what();
    }
}

// For folders that must fail to load. An unexpected success is recorded as a failure and yields an
// empty message, so the caller's search for its text fails too.
std::string LoadError(const TableFolder &folder)
{
    ReferenceTables tables;
    try {
        LoadReferenceTables(tables, ".", folder.Root());
    } catch (const RunTimeError &error) {
        return error.what();
    }
    // FAIL would return without a value, which does not compile in a function that returns a
    // string.
    ADD_FAILURE() << "the tables loaded";
    return "";
}

// ASSERT macros return from the function they stand in, so this helper has to be void. The first
// wrong entry ends the helper, but the calling test goes on.
void ExpectCountingValues(const ReferenceTables &tables)
{
    for (std::size_t k = 0; k < static_cast<std::size_t>(TableLength); ++k) {
        ASSERT_EQ(tables.plotnost[k], static_cast<double>(k));
        ASSERT_EQ(tables.vessah[k], static_cast<double>(k));
        ASSERT_EQ(tables.voda[k], static_cast<double>(k));
    }
}

struct LayoutCase {
    const char *name;
    std::string text;
};
void PrintTo(const LayoutCase &c, std::ostream *out) { *out << c.name; }

class TableLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(TableLayoutTest, LineKHoldsIndexK)
{
    TableFolder folder;
    ReferenceTables tables;
    ASSERT_EQ(LoadAll(folder, tables, GetParam().text), "");
    ExpectCountingValues(tables);
}

INSTANTIATE_TEST_SUITE_P(Files, TableLayoutTest,
                         testing::Values(LayoutCase{"ExactlyWithFinalLineEnd", CountingLines(841)},
                                         LayoutCase{"ExactlyWithoutFinalLineEnd", CountingLines(841, "\n", false)},
                                         LayoutCase{"CrLf", CountingLines(841, "\r\n")},
                                         LayoutCase{"CrAlone", CountingLines(841, "\r")},
                                         LayoutCase{"CrLfWithoutFinalLineEnd", CountingLines(841, "\r\n", false)},
                                         LayoutCase{"ByteOrderMark", "\xEF\xBB\xBF" + CountingLines(841)},
                                         LayoutCase{"JunkAfterLine841", CountingLines(841) + "\n\nникакое не число\n"},
                                         LayoutCase{"MoreNumbers", CountingLines(900)}),
                         [](const auto &info) { return std::string(info.param.name); });

// The files are read in blocks: every line end lands on a block's last byte for one of the shifts, a CR
// LF split between two blocks among them.
TEST(ReferenceTablesTest, LineEndsAtEveryPlaceOfTheBlocksAreOneEach)
{
    // If CR LF counted as two ends, the second line would be empty and the load would fail there.
    for (const std::string ending : {"\r\n", "\r", "\n"}) {
        for (int shift = 0; shift < 8; ++shift) {
            // Blanks before a number are dropped, so padding the first line moves all line ends by
            // one byte per shift without changing a value.
            std::string text(static_cast<std::size_t>(shift), ' ');
            for (int i = 0; i < 841; ++i)
                text += "  " + std::to_string(i) + ending;
            TableFolder folder;
            ReferenceTables tables;
            ASSERT_EQ(LoadAll(folder, tables, text), "") << "shift " << shift;
            ExpectCountingValues(tables);
        }
    }
}

TEST(ReferenceTablesTest, ReadsTheLocaleSeparatorAndThePoint)
{
    TableFolder folder;
    ReferenceTables tables;
    std::string text = "1,5\n2.25\n";
    // Two fractions and 839 counting lines make 841. Counting starts at index 2, so index 840
    // holds 838.
    text += CountingLines(839);
    ASSERT_EQ(LoadAll(folder, tables, text, ","), "");
    EXPECT_EQ(tables.plotnost[0], 1.5);
    EXPECT_EQ(tables.voda[1], 2.25);
    EXPECT_EQ(tables.vessah[840], 838);
}

TEST(ReferenceTablesTest, ResolvesTxtAgainstTheCurrentDirectory)
{
    TableFolder folder;
    for (const char *name : {"plotnost.txt", "vessah.txt", "voda.txt"})
        folder.Write(name, CountingLines(841));
    // The current directory belongs to the whole process, so it is put back before the values are
    // checked. EXPECT_NO_THROW catches an exception from the load, which keeps the restoring line
    // reachable.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Root());
    ReferenceTables tables;
    EXPECT_NO_THROW(LoadReferenceTables(tables, "."));
    std::filesystem::current_path(previous);
    ExpectCountingValues(tables);
}

struct FaultCase {
    const char *name;
    std::string plotnost, vessah, voda; // "-" leaves the file out
    std::string expectedMessage;
};
void PrintTo(const FaultCase &c, std::ostream *out) { *out << c.name; }

class TableFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(TableFaultTest, ReportsTheFirstFaultWithFileAndLine)
{
    const FaultCase &c = GetParam();
    TableFolder folder;
    const std::pair<const char *, const std::string *> files[] = {
        {"plotnost.txt", &c.plotnost}, {"vessah.txt", &c.vessah}, {"voda.txt", &c.voda}};
    for (const auto &[name, text] : files) {
        // Leaving a file out differs from an empty text, which creates a file without lines and
        // gets another message.
        if (*text != "-")
            folder.Write(name, *text);
    }
    // The second LoadError runs only when the check fails, to print the whole message.
    EXPECT_NE(LoadError(folder).find(c.expectedMessage), std::string::npos) << LoadError(folder);
}

// Line i holds the number i, unlike CountingLines, which starts at 0, and one line is replaced.
// WithLine(17, "abc") has 16 before the bad line and 18 after it.
std::string WithLine(int lineNumber, const std::string &line)
{
    std::string text;
    for (int i = 1; i <= 841; ++i)
        text += (i == lineNumber ? line : std::to_string(i)) + "\n";
    return text;
}

// Stands before its uses because namespace-scope objects of one source file are initialised in the
// order they are written.
const std::string Good = CountingLines(841);

INSTANTIATE_TEST_SUITE_P(
    Files, TableFaultTest,
    testing::Values(FaultCase{"MissingFile", Good, "-", Good, "Файл таблицы «"},
                    FaultCase{"MissingFileIsNamed", Good, "-", Good, "txt/vessah.txt» не найден"},
                    FaultCase{"ShortFile", Good, Good, CountingLines(840), "txt/voda.txt» кончается раньше строки 841"},
                    FaultCase{"EmptyFile", "", Good, Good, "txt/plotnost.txt» кончается раньше строки 1"},
                    FaultCase{"EmptyLine841", CountingLines(840) + "\n", Good, Good,
                              "txt/plotnost.txt», строка 841: «» — не число"},
                    FaultCase{"LettersAtLine17", Good, WithLine(17, "abc"), Good,
                              "txt/vessah.txt», строка 17: «abc» — не число"},
                    FaultCase{"CommaUnderPointLocale", WithLine(2, "1,5"), Good, Good, "строка 2: «1,5» — не число"},
                    FaultCase{"FirstFileFirst", WithLine(5, "x"), "-", WithLine(3, "y"), "txt/plotnost.txt», строка 5"},
                    FaultCase{"FirstBadLineFirst", Good, WithLine(9, "a"), Good, "строка 9"},
                    FaultCase{"QuotedLineIsCut", WithLine(1, std::string(256, 'z')), Good, Good,
                              "«" + std::string(40, 'z') + "…» — не число"},
                    FaultCase{"TooLongAtLine1", WithLine(1, std::string(257, '1')), Good, Good,
                              "txt/plotnost.txt», строка 1: длиннее 256 байт"},
                    FaultCase{"TooLongAtLine841", Good, Good, CountingLines(840) + std::string(100000, '7'),
                              "txt/voda.txt», строка 841: длиннее 256 байт"},
                    FaultCase{"ControlCharactersAreShownSafely", WithLine(3, std::string("1\0\x1b", 3)), Good, Good,
                              "«1\xEF\xBF\xBD\xEF\xBF\xBD»"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReferenceTablesTest, MissingTxtFolderNamesTheWorkingDirectory)
{
    TableFolder folder;
    // The root stays and only txt goes, so the fault is the folder and not a single file.
    std::filesystem::remove_all(folder.Root() / "txt");
    ReferenceTables tables;
    try {
        LoadReferenceTables(tables, ".", folder.Root());
        FAIL() << "loaded without txt/";
    } catch (const TablesFolderMissing &error) {
        // The error carries the working directory, absolute and normalised with forward slashes,
        // not the path of txt.
        EXPECT_EQ(error.Folder(), std::filesystem::absolute(folder.Root()).lexically_normal().generic_string());
        EXPECT_NE(std::string(error.what()).find("«" + error.Folder() + "»"), std::string::npos) << error.what();
    }
}

// Paths that are no regular file are refused before they are opened: a FIFO would block the start for
// ever, a device never ends.
class NotARegularFileTest : public testing::TestWithParam<const char *> {};

TEST_P(NotARegularFileTest, IsReportedAtOnceByFile)
{
    TableFolder folder;
    // A complete first file lets the load reach vessah, the path under test.
    folder.Write("plotnost.txt", Good);
    const std::filesystem::path vessah = folder.Root() / "txt" / "vessah.txt";
    const std::string kind = GetParam();
    if (kind == "folder") {
        std::filesystem::create_directory(vessah);
    } else if (kind == "fifo") {
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
        ASSERT_EQ(mkfifo(vessah.c_str(), 0600), 0);
#else
        GTEST_SKIP() << "no FIFOs here";
#endif
    } else {
        // The error_code overload keeps a refused link from throwing, so a system without links or
        // without this device skips the case. The name in txt is a link, so the file type that
        // counts is that of its target.
        std::error_code error;
        std::filesystem::create_symlink(kind, vessah, error);
        if (error || !std::filesystem::exists(kind))
            GTEST_SKIP() << "no " << kind << " here";
    }
    folder.Write("voda.txt", Good);
    EXPECT_NE(LoadError(folder).find("txt/vessah.txt» — не обычный файл"), std::string::npos) << LoadError(folder);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotARegularFileTest, testing::Values("folder", "fifo", "/dev/zero", "/dev/null"),
                         [](const auto &info) {
                             // Test names allow letters, digits and underscores, so "/dev/zero"
                             // becomes "devzero". The cast is needed because isalnum is undefined
                             // for negative char values other than EOF.
                             std::string name;
                             for (const char c : std::string_view(info.param))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

TEST(ReferenceTablesTest, LinesAfter841AreNeverReadHoweverLong)
{
    TableFolder folder;
    folder.Write("plotnost.txt", Good + std::string(100000, '7'));
    folder.Write("vessah.txt", Good);
    folder.Write("voda.txt", Good);
    ReferenceTables tables;
    EXPECT_NO_THROW(LoadReferenceTables(tables, ".", folder.Root()));
}

TEST(ReferenceTablesTest, AHugeFileWithoutLineEndsEndsTheLoadAtLineOne)
{
    // Two gigabytes of NUL bytes, sparse on disk: the load must stop at the first line's limit.
    TableFolder folder;
    // resize_file needs an existing file. The other two are not written, since the fault in the
    // first ends the load.
    folder.Write("plotnost.txt", "");
    const std::filesystem::path huge = folder.Root() / "txt" / "plotnost.txt";
    // 2147483647 bytes, the largest size a signed 32-bit count can hold.
    constexpr std::uintmax_t Size = (std::uintmax_t{1} << 31) - 1;
    std::error_code error;
    std::filesystem::resize_file(huge, Size, error);
    if (error || std::filesystem::file_size(huge) != Size)
        GTEST_SKIP() << "no sparse file of that size here: " << error.message();
    EXPECT_NE(LoadError(folder).find("txt/plotnost.txt», строка 1: длиннее 256 байт"), std::string::npos)
        << LoadError(folder);
}

TEST(ReferenceTablesTest, AFailedLoadLeavesTheTablesAsTheyWere)
{
    TableFolder folder;
    folder.Write("plotnost.txt", CountingLines(841));
    folder.Write("vessah.txt", CountingLines(841));
    // The fault lies in the last file, so the first two are complete and valid when it is met.
    // Filling the caller's tables file by file would already have replaced plotnost.
    folder.Write("voda.txt", CountingLines(100));
    ReferenceTables tables;
    tables.plotnost[5] = -1;
    EXPECT_THROW(LoadReferenceTables(tables, ".", folder.Root()), RunTimeError);
    // A partial load would have left 5 here and 6 in the next entry, which keeps its initial 0.
    EXPECT_EQ(tables.plotnost[5], -1);
    EXPECT_EQ(tables.plotnost[6], 0);
}

// A platform's own files (as the Windows program has): the loader asks them what lies where, opens only
// what they call a regular file, and names everything as they show it.
class FakeTableFiles final : public TableFiles {
public:
    // std::less<> allows a lookup by string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, std::string, std::less<>> contents;
    // Mutable because Open is const. It keeps the order of the attempts, failed ones included.
    mutable std::vector<std::string> opened;

    Entry Find(std::string_view relativePath) const override
    {
        const auto found = entries.find(relativePath);
        return found == entries.end() ? Entry::Missing : found->second;
    }
    std::FILE *Open(std::string_view relativePath) const override
    {
        opened.emplace_back(relativePath);
        const auto found = contents.find(relativePath);
        // Kind and contents are stored apart, so a path can be found and still fail to open.
        if (found == contents.end())
            return nullptr;
        std::FILE *file = std::tmpfile();
        std::fwrite(found->second.data(), 1, found->second.size(), file);
        // Writing leaves the position at the end; without the rewind the reader would get no
        // bytes.
        std::rewind(file);
        return file;
    }
    std::string Shown(std::string_view relativePath) const override
    {
        std::string shown(relativePath);
        // The shown name differs from the lookup path, so a message that used the wrong one would
        // be noticed.
        for (char &c : shown)
            c = c == '/' ? '\\' : c;
        return shown;
    }
    std::string ShownWorkingDirectory() const override { return "C:\\Брага"; }
};

TEST(ReferenceTablesTest, ReadsThroughThePlatformsFilesAndNamesThemItsWay)
{
    FakeTableFiles files;
    // The folder must be something other than Missing, or the load ends before the first file.
    files.entries = {{"txt", TableFiles::Entry::Other}};
    for (const char *name : {"txt/plotnost.txt", "txt/vessah.txt", "txt/voda.txt"}) {
        files.entries[name] = TableFiles::Entry::RegularFile;
        files.contents[name] = CountingLines(841, "\r\n");
    }
    ReferenceTables tables;
    LoadReferenceTables(tables, ".", files);
    EXPECT_EQ(tables.voda[840], 840);
    EXPECT_EQ(files.opened, (std::vector<std::string>{"txt/plotnost.txt", "txt/vessah.txt", "txt/voda.txt"}));

    // Loads again at each call and captures by reference, so it sees the changes made to files in
    // between. Each call also adds to the list of opened paths.
    const auto Error = [&] {
        try {
            LoadReferenceTables(tables, ".", files);
        } catch (const RunTimeError &error) {
            return std::string(error.what());
        }
        return std::string();
    };
    files.entries["txt/vessah.txt"] = TableFiles::Entry::Other;
    // Cleared so that the list covers the next load alone.
    files.opened.clear();
    EXPECT_NE(Error().find("«txt\\vessah.txt» — не обычный файл"), std::string::npos) << Error();
    EXPECT_EQ(files.opened, (std::vector<std::string>{"txt/plotnost.txt"})); // never opened

    files.entries["txt/vessah.txt"] = TableFiles::Entry::Unknown; // tried, and found unreadable
    // Without contents Open returns null, which has its own message, distinct from the one for a
    // wrong kind of path.
    files.contents.erase("txt/vessah.txt");
    EXPECT_NE(Error().find("«txt\\vessah.txt»: не удаётся открыть."), std::string::npos) << Error();

    // The file entries stay, so the missing folder is what stops the load.
    files.entries.erase("txt");
    try {
        LoadReferenceTables(tables, ".", files);
        FAIL() << "loaded without txt";
    } catch (const TablesFolderMissing &error) {
        EXPECT_EQ(error.Folder(), "C:\\Брага");
    }
}

} // namespace
} // namespace tarvel
