/*
 * Checks how editor models are created per kind and used to rewrite socket descriptions. The set
 * hands out one model for each registered kind; describing a socket loads its slot into the shared
 * working record, picks the editor for the kind found there and asks it for the text. Slots are
 * only read on this path.
 */
#include "EditorFixture.h"
#include "RecordingPrompter.h"

#include "common/Texts.h"
#include "document/NameLists.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/EditorSet.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::newDocument;
using testing::RecordingPrompter;
using testing::slotWith;

class EditorSetTest : public ::testing::Test {
protected:
    NameList percussion = builtInNameList(NameListKind::Percussion);
    NameList controllers = builtInNameList(NameListKind::Controllers);
    WorkingCopies working;
    RecordingPrompter prompter;
    // Built from the four members above, so it has to stay declared after them.
    EditorModelInputs inputs{percussion, controllers, working, prompter};
};

TEST_F(EditorSetTest, EveryKindGetsAModelOfThatKind) {
    EditorSet set(inputs);
    for (const EditorEntry& entry : editorEntries()) {
        // The factory and the set are checked side by side for each registry entry, so a kind
        // added to the registry without a model fails here.
        ASSERT_NE(makeEditorModel(entry.kind, inputs), nullptr);
        EXPECT_EQ(makeEditorModel(entry.kind, inputs)->kind(), entry.kind);
        ASSERT_NE(set.model(entry.kind), nullptr);
        EXPECT_EQ(set.model(entry.kind)->kind(), entry.kind);
    }
}

TEST_F(EditorSetTest, DescribeAllRewritesEachSocketThroughItsKindsEditor) {
    ConfigurationDocument doc = newDocument();
    // The chord editor's new chord on socket 3 (index 2).
    doc.slots[2] =
        slotWith({0x23, 0x25, 0x8A, 0x00, 0x3F, 0x00, 0x49, 0x0F, 0x90, 0x30, 0x64, 0x90, 0x3C,
                  0x64, 0x90, 0x40, 0x64, 0x90, 0x43, 0x64, 0x90, 0x48, 0x64, 0x0F, 0x80, 0x30,
                  0x64, 0x80, 0x3C, 0x64, 0x80, 0x40, 0x64, 0x80, 0x43, 0x64, 0x80, 0x48, 0x64});
    doc.socketDescriptions[2].assign("stale");
    doc.socketDescriptions[5].assign("stale");
    // The copy still holds both stale texts, which shows that describe returns its text without
    // storing it.
    const ConfigurationDocument before = doc;

    EditorSet set(inputs);
    EXPECT_EQ(set.describe(doc, 2).str(), "Chord - Ch1 : C2, C3, E3, G3, C4");
    EXPECT_EQ(doc.socketDescriptions, before.socketDescriptions); // describe changes nothing
    EXPECT_EQ(doc.slots, before.slots);

    set.describeAll(doc);
    EXPECT_EQ(doc.socketDescriptions[2].str(), "Chord - Ch1 : C2, C3, E3, G3, C4");
    EXPECT_EQ(doc.socketDescriptions[5].str(), texts::kNoConfigurationSet);
    EXPECT_EQ(doc.slots, before.slots);
    // describeAll loads each slot into the shared working record, so edits not yet applied there
    // are lost; afterwards it holds the last socket's slot.
    EXPECT_EQ(working.workingRecord, doc.slots[kSocketCount - 1]); // the last one loaded
}

TEST_F(EditorSetTest, ASocketWithoutEditorKeepsItsDescription) {
    ConfigurationDocument doc = newDocument();
    doc.socketDescriptions[0].assign("kept");
    // When the lookup gives no model, the socket is passed over and its old text is left alone.
    describeSockets(doc, working, [](EditorKind) -> EditorModel* { return nullptr; });
    EXPECT_EQ(doc.socketDescriptions[0].str(), "kept");
}

} // namespace
} // namespace trimbelo
