/*
 * Checks how a list of four recently used paths is loaded, reordered, saved and turned into menu
 * items. Each test builds its own in-memory store, so no state passes between tests. The update
 * tests change a list through updateRecentFiles, which also writes to the store, and then load it
 * again to prove that both copies agree.
 */
#include "settings/RecentFiles.h"
#include "settings/MemorySettingsStore.h"
#include "settings/SettingNames.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

RecentFiles filesOf(std::string a, std::string b, std::string c, std::string d) {
    return RecentFiles{{std::move(a), std::move(b), std::move(c), std::move(d)}};
}

TEST(RecentFiles, LoadReadsFourEntriesAndLeavesUnreadableOnesEmpty) {
    MemorySettingsStore store;
    store.writeString("MRU1", "/home/u/one.VRZ");
    store.writeNumber("MRU2", 7); // wrong kind: not a path
    store.writeString("MRU4", "/home/u/four.VRZ");
    // MRU2 holds a number and MRU3 was not written; both load as an empty string, and MRU4 still
    // lands in the last slot instead of moving up.
    EXPECT_EQ(loadRecentFiles(store), filesOf("/home/u/one.VRZ", "", "", "/home/u/four.VRZ"));
    EXPECT_EQ(loadRecentFiles(MemorySettingsStore{}), filesOf("", "", "", ""));
}

TEST(RecentFiles, LoadKeepsWholePathsOfAnyLength) {
    MemorySettingsStore store;
    // The path comes to 310 characters, so a fixed buffer of 260 would cut it. MRU3 maps to index
    // 2.
    const std::string longPath = "/" + std::string(300, 'd') + "/name.VRZ";
    store.writeString("MRU3", longPath);
    EXPECT_EQ(loadRecentFiles(store).entries[2], longPath);
}

struct UpdateCase {
    const char* name;
    std::string opened;
    RecentFiles expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UpdateCase.
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

class RecentFilesUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(RecentFilesUpdate, OrdersEntriesAndStoresAllFour) {
    const UpdateCase& c = GetParam();
    MemorySettingsStore store;
    RecentFiles files = filesOf("a.VRZ", "b.VRZ", "c.VRZ", "d.VRZ");
    updateRecentFiles(files, c.opened, store);
    EXPECT_EQ(files, c.expected);
    // Stored whatever changed, and read back the same.
    EXPECT_EQ(store.values().size(), 4u);
    EXPECT_EQ(loadRecentFiles(store), c.expected);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFilesUpdate,
    ::testing::Values(
        UpdateCase{"FirstStaysFirst", "a.VRZ", filesOf("a.VRZ", "b.VRZ", "c.VRZ", "d.VRZ")},
        UpdateCase{"ThirdMovesToFront", "c.VRZ", filesOf("c.VRZ", "a.VRZ", "b.VRZ", "d.VRZ")},
        UpdateCase{"LastMovesToFront", "d.VRZ", filesOf("d.VRZ", "a.VRZ", "b.VRZ", "c.VRZ")},
        UpdateCase{"NewFileDropsLast", "e.VRZ", filesOf("e.VRZ", "a.VRZ", "b.VRZ", "c.VRZ")},
        UpdateCase{"CaseCounts", "B.VRZ", filesOf("B.VRZ", "a.VRZ", "b.VRZ", "c.VRZ")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecentFiles, FillingAnEmptyListKeepsTheOrderOfUse) {
    MemorySettingsStore store;
    RecentFiles files;
    // After three files the list is 3, 2, 1, empty. Reopening 2 gives 2, 3, 1, empty; 4 fills the
    // free slot, and 5 pushes out 1.
    for (const char* f : {"1.VRZ", "2.VRZ", "3.VRZ", "2.VRZ", "4.VRZ", "5.VRZ"}) {
        updateRecentFiles(files, f, store);
    }
    EXPECT_EQ(files, filesOf("5.VRZ", "4.VRZ", "2.VRZ", "3.VRZ"));
}

TEST(RecentFiles, MenuItemsShowPathsAndGreyEmptyEntries) {
    // The percent sign must reach the menu text unchanged, and an empty slot keeps its number and
    // command.
    const auto items = recentFileMenuItems(filesOf("/x/a.VRZ", "", "/y/100%.VRZ", ""));
    EXPECT_EQ(items[0].command, 405);
    EXPECT_EQ(items[0].text, "&1 /x/a.VRZ");
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[1].command, 406);
    EXPECT_EQ(items[1].text, "&2 none");
    EXPECT_FALSE(items[1].enabled);
    EXPECT_EQ(items[2].text, "&3 /y/100%.VRZ");
    EXPECT_EQ(items[3].command, 408);
    EXPECT_EQ(items[3].text, "&4 none");
    EXPECT_FALSE(items[3].enabled);
}

} // namespace
} // namespace trimbelo
