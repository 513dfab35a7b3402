#include "history/UndoHistory.h"
#include "document/ConfigurationCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trimbelo;

namespace {

struct UndoHistoryTest : ::testing::Test {
    ConfigurationDocument doc = [] {
        ConfigurationDocument d;
        newConfiguration(d);
        return d;
    }();
    UndoHistory history{doc};

    // A change as the editors make it: the configuration changes and is not saved.
    bool setTitle(const std::string& title) {
        return history.change("Title " + title, [&] {
            doc.title.assign(title);
            doc.modified = 1;
        });
    }
};

TEST_F(UndoHistoryTest, UndoAndRedoWalkTheStepsAndTheSavedStateIsCleanAgain) {
    history.reset();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(setTitle(doc.title.str())) << "no change, no step";
    EXPECT_EQ(history.count(), 0u);
    for (const char* title : {"One", "Two", "Three"}) {
        ASSERT_TRUE(setTitle(title));
    }
    EXPECT_EQ(history.undoText(), "Title Three");
    EXPECT_EQ(history.redoText(), "");

    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.title.str(), "Two");
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(history.redoText(), "Title Three");
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_FALSE(history.undo());
    EXPECT_EQ(doc.modified, 0u) << "back where it was saved (a new document)";
    EXPECT_EQ(history.undoText(), "");

    ASSERT_TRUE(history.redo());
    EXPECT_EQ(doc.title.str(), "One");
    EXPECT_EQ(doc.modified, 1u);
    // Saved at "One": a step away is changed, coming back is clean, and the new
    // document's state is no longer what the file holds.
    doc.modified = 0;
    doc.currentFileName = "/tmp/set.VRZ";
    history.noteSaved();
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(doc.modified, 1u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.modified, 0u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(doc.currentFileName, "/tmp/set.VRZ") << "only a card read carries the name";

    // A new change drops what could be redone.
    ASSERT_TRUE(setTitle("Other"));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 1u);
}

TEST_F(UndoHistoryTest, ACardReadIsSavedOfItsOwnAndUndoingItBringsTheNameBack) {
    doc.currentFileName = "/tmp/before.VRZ";
    history.reset();
    ASSERT_TRUE(setTitle("Edited"));
    ASSERT_TRUE(history.change(
        "Read",
        [&] {
            doc.title.assign("From the card");
            doc.currentFileName = "From Memory Card";
            doc.modified = 0;
        },
        true));
    EXPECT_EQ(doc.modified, 0u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.currentFileName, "/tmp/before.VRZ");
    EXPECT_EQ(doc.title.str(), "Edited");
    EXPECT_EQ(doc.modified, 1u);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(doc.currentFileName, "From Memory Card");
    EXPECT_EQ(doc.modified, 0u) << "what the card holds";
}

TEST_F(UndoHistoryTest, TheOldestStepGoesAtTheLimit) {
    history.reset();
    for (std::size_t i = 0; i < UndoHistory::kLimit + 5; ++i) {
        ASSERT_TRUE(setTitle(std::to_string(i)));
    }
    EXPECT_EQ(history.count(), UndoHistory::kLimit);
    while (history.undo()) {
    }
    EXPECT_EQ(doc.title.str(), "4");
    EXPECT_EQ(doc.modified, 1u) << "the saved state went with the oldest steps";
}

} // namespace
