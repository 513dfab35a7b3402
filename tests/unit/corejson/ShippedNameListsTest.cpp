#include "ShippedNameLists.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

// The copies built into the program must give what reading the shipped folder gives.
TEST(ShippedNameLists, AreWhatTheShippedFolderGives) {
    for (const NameListKind kind :
         {NameListKind::Instruments, NameListKind::Percussion, NameListKind::Controllers}) {
        const NameLists built = shippedNameLists(kind);
        const NameLists read = loadNameLists(kind, {TRIMBELO_TEST_DATA_DIR});
        ASSERT_EQ(built.lists.size(), read.lists.size());
        ASSERT_GE(built.lists.size(), 2U) << "a shipped list and the built-in one";
        for (std::size_t i = 0; i < built.lists.size(); ++i) {
            EXPECT_EQ(built.lists[i].fileName, read.lists[i].fileName);
            EXPECT_EQ(built.lists[i].title, read.lists[i].title);
            EXPECT_EQ(built.lists[i].count, read.lists[i].count);
            EXPECT_EQ(built.lists[i].names, read.lists[i].names);
        }
    }
}

} // namespace
} // namespace trimbelo
