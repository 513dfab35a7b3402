#include "editors/framework/KindChoice.h"

#include "EditorFixture.h"
#include "common/Texts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace trimbelo;
using trimbelo::testing::slotWith;

namespace {

// The editors' loads as a front end makes them: each kind's in turn, with the working
// record as it stood; the kinds in refusing ask for Cancel.
struct KindChoiceTest : ::testing::Test {
    ConfigurationDocument doc = trimbelo::testing::newDocument();
    WorkingCopies working;
    trimbelo::testing::RecordingPrompter prompter;
    std::vector<EditorKind> loaded;
    std::vector<SocketSlot> records;
    std::set<EditorKind> refusing;

    EditorKind show(int socket, EditorKind kind) {
        return showKindOnSocket(socket, kind, doc, working, prompter, [this](EditorKind k) {
            loaded.push_back(k);
            records.push_back(working.workingRecord);
            return refusing.contains(k) ? LoadOutcome::CancelRequested : LoadOutcome::Loaded;
        });
    }
};

TEST_F(KindChoiceTest, AnAcceptedKindLoadsTheStoredRecord) {
    doc.slots[3] = slotWith({0x23, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100});
    working.workingRecord[0] = 0x55; // an earlier editor's edits
    EXPECT_EQ(show(3, EditorKind::Drum), EditorKind::Drum);
    EXPECT_EQ(loaded, std::vector<EditorKind>{EditorKind::Drum});
    EXPECT_EQ(records.at(0), doc.slots[3]);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(KindChoiceTest, ARefusedKindWarnsAndShowsTheStoredKindOrNone) {
    doc.slots[2] = slotWith({0x22, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100});
    EXPECT_EQ(show(2, EditorKind::Scale), EditorKind::Chord);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kSwitchedRefused)});
    EXPECT_EQ(loaded, std::vector<EditorKind>{EditorKind::Chord});

    // A foreign file's digital output on a proportional socket: refused itself, so None.
    doc.slots[8] = slotWith({0xA8, 0x04, 0x00, 0x00, 0x00, 0x3C});
    loaded.clear();
    EXPECT_EQ(show(8, EditorKind::DigitalOutput), EditorKind::None);
    EXPECT_EQ(prompter.texts().back(), texts::kProportionalRefused);
    EXPECT_EQ(loaded, std::vector<EditorKind>{EditorKind::None});
}

TEST_F(KindChoiceTest, AnEditorAskingForCancelShowsTheStoredKindAndTheStepsEnd) {
    refusing = {EditorKind::UserSequence};
    EXPECT_EQ(show(8, EditorKind::UserSequence), EditorKind::None);
    EXPECT_EQ(loaded, (std::vector<EditorKind>{EditorKind::UserSequence, EditorKind::None}));

    // Were the stored kind's editor to ask for Cancel as well, None ends it.
    doc.slots[9] = slotWith({0x19, 0x0D, 0x8A, 0, 63, 0, 73, 3, 0x90, 60, 100, 3, 0x80, 60, 100});
    refusing = {EditorKind::Chord, EditorKind::Scale};
    loaded.clear();
    EXPECT_EQ(show(9, EditorKind::Scale), EditorKind::None);
    EXPECT_EQ(loaded.back(), EditorKind::None);
    EXPECT_LE(loaded.size(), 4u);
    EXPECT_EQ(records.back(), doc.slots[9]);
}

} // namespace
