#include "document/NameLists.h"
#include "common/RegularFile.h"
#include "common/Texts.h"

#include "SpecialFiles.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace trimbelo {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder tree, with "a" and "b" as search folders. Tests write only what
// they need, so both start out empty.
class NameListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        root = fs::temp_directory_path() /
               ("trimbelo-names-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder under the same name, and its files would
        // change the list counts.
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path root;
};

// Builds a valid instrument list: identification line, title line, then "Name 0" up to "Name
// names-1". The eol parameter lets the same content be written with LF or CRLF.
std::string instrumentFile(const std::string& title, int names, const char* eol = "\n") {
    std::string text = std::string(texts::kInstrumentListId) + eol + title + eol;
    for (int k = 0; k < names; ++k) {
        text += "Name " + std::to_string(k) + eol;
    }
    return text;
}

TEST_F(NameListsTest, NoFilesGivesTheBuiltInListOnly) {
    const NameLists lists =
        loadNameLists(NameListKind::Instruments, {root / "a", root / "missing"});
    ASSERT_EQ(lists.lists.size(), 1u);
    const NameList& l = lists.current();
    EXPECT_EQ(l.fileName, "");
    EXPECT_EQ(l.title, "Universal (numeric)");
    EXPECT_EQ(l.count, 128);
    // Numbers count from 0 while the built-in names count from 1, so number 127 is "Instrument
    // 128" and 128 is already out of range and gives an empty name.
    EXPECT_EQ(l.name(0), "Instrument 1");
    EXPECT_EQ(l.name(127), "Instrument 128");
    EXPECT_EQ(l.name(128), "");
    EXPECT_EQ(loadNameLists(NameListKind::Percussion, {}).current().name(36), "Percussion 37");
    EXPECT_EQ(loadNameLists(NameListKind::Controllers, {}).current().name(7), "Controller 8");
}

TEST_F(NameListsTest, OneValidFileNamesTheNumbersAndTheBuiltInListComesLast) {
    write(root / "a" / "synth.ilf", instrumentFile("My Synth", 128));
    const NameLists lists = loadNameLists(NameListKind::Instruments, {root / "a"});
    ASSERT_EQ(lists.lists.size(), 2u);
    EXPECT_EQ(lists.current().fileName, "synth.ilf");
    EXPECT_EQ(lists.current().title, "My Synth");
    EXPECT_EQ(lists.current().count, 128);
    EXPECT_EQ(lists.current().name(0), "Name 0");
    EXPECT_EQ(lists.current().name(127), "Name 127");
    EXPECT_EQ(lists.lists.back().title, "Universal (numeric)");
    // Another kind does not pick up the instrument file.
    EXPECT_EQ(loadNameLists(NameListKind::Percussion, {root / "a"}).lists.size(), 1u);
}

TEST_F(NameListsTest, OnlyRegularFilesWithinTheReadLimitAreLists) {
#if defined(_WIN32)
    GTEST_SKIP() << TRIMBELO_POSIX_ONLY_REASON;
#else
    testing::HangGuard guard;
    write(root / "a" / "m-good.ilf", instrumentFile("Good", 3));
    testing::makeFifo(root / "a", "a-fifo.ilf");
    testing::makeDeviceLink(root / "a", "b-null.ilf");
    fs::create_directory(root / "a" / "c-folder.ilf");
    fs::create_symlink(root / "a" / "m-good.ilf", root / "a" / "d-link.ilf");
    std::string huge = instrumentFile("Huge", 3);
    huge.resize(kFileReadLimit + 1, ' ');
    write(root / "a" / "e-huge.ilf", huge);

    const NameLists lists = loadNameLists(NameListKind::Instruments, {root / "a"});
    std::vector<std::string> names;
    for (const NameList& l : lists.lists) {
        names.push_back(l.fileName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"d-link.ilf", "m-good.ilf", ""}));
#endif
}

TEST_F(NameListsTest, WrongFirstLineIsIgnored) {
    // The identification has to match exactly: a change of letter case, a trailing blank, another
    // kind's line and an empty line all fail.
    for (const char* first :
         {"blent instrument list file (ilf)", "Blent Instrument List File (ILF) ",
          "Blent Percussion List File (PLF)", ""}) {
        NameList list;
        EXPECT_FALSE(readNameList(NameListKind::Instruments, std::string(first) + "\nT\nx\n", list))
            << first;
    }
    write(root / "a" / "bad.ilf", "Blent Instrument List file (ILF)\nT\nx\n");
    EXPECT_EQ(loadNameLists(NameListKind::Instruments, {root / "a"}).lists.size(), 1u);
}

// The count is the number of names read, and numbers from the count up to 127 give an empty name
// instead of an error.
TEST_F(NameListsTest, ShortListCountsItsNames) {
    NameList list;
    ASSERT_TRUE(readNameList(NameListKind::Instruments, instrumentFile("Ten", 10), list));
    EXPECT_EQ(list.count, 10);
    EXPECT_EQ(list.name(9), "Name 9");
    EXPECT_EQ(list.name(10), "");
    EXPECT_EQ(list.name(127), "");
    // More than 128 names: the rest is ignored.
    ASSERT_TRUE(readNameList(NameListKind::Instruments, instrumentFile("Many", 140), list));
    EXPECT_EQ(list.count, 128);
    EXPECT_EQ(list.name(127), "Name 127");
}

// Files are sorted by name within a folder, but folders keep the order given, so "aaa.ilf" in b
// comes after "zeta.ilf" in a. The extension matches in either letter case.
TEST_F(NameListsTest, TwoValidFilesFirstByNameThenFolderOrderWins) {
    write(root / "a" / "zeta.ilf", instrumentFile("Zeta", 3));
    write(root / "a" / "alpha.ILF", instrumentFile("Alpha", 3));
    write(root / "b" / "aaa.ilf", instrumentFile("Later folder", 3));
    const NameLists lists = loadNameLists(NameListKind::Instruments, {root / "a", root / "b"});
    ASSERT_EQ(lists.lists.size(), 4u);
    EXPECT_EQ(lists.lists[0].title, "Alpha");
    EXPECT_EQ(lists.lists[1].title, "Zeta");
    EXPECT_EQ(lists.lists[2].title, "Later folder");
    EXPECT_EQ(lists.lists[3].fileName, "");
    // The same folder named twice is searched once.
    EXPECT_EQ(loadNameLists(NameListKind::Instruments, {root / "b", root / "b" / "."}).lists.size(),
              2u);
}

// Blank lines are skipped and take no number, so Kick, Snare and Hat become 0, 1 and 2. Leading
// blanks and tabs are removed while trailing ones stay. The last line counts even without a line
// end.
TEST_F(NameListsTest, CrLfLinesBlankLinesAndLeadingBlanks) {
    const std::string text = std::string(texts::kPercussionListId) +
                             "\r\n\r\n  Kit Title\r\n\r\n\r\n   Kick\r\n\tSnare  \r\nHat";
    NameList list;
    ASSERT_TRUE(readNameList(NameListKind::Percussion, text, list));
    EXPECT_EQ(list.title, "Kit Title");
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.name(0), "Kick");
    EXPECT_EQ(list.name(1), "Snare  ");
    EXPECT_EQ(list.name(2), "Hat");
    // A CRLF file on disk reads the same as an LF one.
    write(root / "a" / "crlf.ilf", instrumentFile("Title", 5, "\r\n"));
    const NameLists lists = loadNameLists(NameListKind::Instruments, {root / "a"});
    EXPECT_EQ(lists.current().title, "Title");
    EXPECT_EQ(lists.current().name(4), "Name 4");
}

// A title keeps 79 characters and a name 29. The rest of a long line is dropped and must not turn
// up as a further name, which would shift the numbers of all names after it.
TEST_F(NameListsTest, LongLinesAreCutAndTheFollowingLinesStillRead) {
    const std::string long200(200, 'x');
    // The 79 characters followed by CRLF put the line end right behind a title-sized piece;
    // "Fourth" still has to be number 3, with no empty name in between.
    const std::string text = std::string(texts::kControllerListId) + "\n" + long200 + "\n" +
                             long200 + "\nSecond\n" + std::string(79, 'y') + "\r\nFourth\n";
    NameList list;
    ASSERT_TRUE(readNameList(NameListKind::Controllers, text, list));
    EXPECT_EQ(list.title, std::string(79, 'x'));
    EXPECT_EQ(list.count, 4);
    EXPECT_EQ(list.name(0), std::string(29, 'x'));
    EXPECT_EQ(list.name(1), "Second");
    EXPECT_EQ(list.name(2), std::string(29, 'y'));
    EXPECT_EQ(list.name(3), "Fourth");
    // A first line that only starts with the identification is not one.
    EXPECT_FALSE(readNameList(NameListKind::Controllers,
                              std::string(texts::kControllerListId) + long200 + "\n", list));
}

} // namespace
} // namespace trimbelo
