/*
 * Checks how chooseFoundBox turns the outcome of a search into a choice, using hand-made results
 * with no box, one box and two. RecordingPrompter supplies the answers to messages and keeps their
 * texts, while FixedChooser does the same for the list of boxes. Between them they show which way
 * the user was asked: by a message for none or one, by the list for several.
 */
#include "RecordingPrompter.h"

#include "common/Texts.h"
#include "device/FindDialogue.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::RecordingPrompter;

// Keeps the entries it was given, so an empty shown afterwards means the list was never opened.
class FixedChooser : public BoxChooser {
public:
    std::optional<std::size_t> answer;
    std::vector<std::string> shown;
    std::optional<std::size_t> chooseBox(const std::string&,
                                         const std::vector<std::string>& entries) override {
        shown = entries;
        return answer;
    }
};

// Only the ports and the minor firmware number vary; the expected texts rely on the fixed major 2
// and 64 Kbit card.
FoundBox box(const char* in, const char* out, std::uint8_t minor) {
    FoundBox b{in, out, {}};
    b.status.firmwareMajor = 2;
    b.status.firmwareMinor = minor;
    b.status.cardState = kCardStateReady;
    b.status.sizeCode = kSizeCode64Kbit;
    return b;
}

TEST(FindDialogueTest, NoneAnsweredNamesThePortsAndOffersTheVirtualBox) {
    RecordingPrompter prompter;
    FixedChooser chooser;
    const FindResult none{{}, {"Synth:out", "Keyboard:out"}};
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_EQ(chooseFoundBox(none, prompter, chooser).kind, FindChoice::Kind::VirtualBox);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, std::string(texts::kNoBoxAnswered) +
                                             "\nPorts tried: Synth:out, Keyboard:out\n\n" +
                                             std::string(texts::kUseVirtualInstead));
    EXPECT_EQ(prompter.messages[0].defaultButton, MessageAnswer::No);
    // The single scripted Yes was used up by the first call, so this one is not accepted and gives
    // Nothing.
    EXPECT_EQ(chooseFoundBox(none, prompter, chooser).kind, FindChoice::Kind::Nothing);
}

TEST(FindDialogueTest, OneBoxIsOfferedWithItsFirmwareAndCard) {
    RecordingPrompter prompter;
    FixedChooser chooser;
    const FindResult one{{box("Box:in", "Box:out", 1)}, {"Box:out"}};
    const FindChoice c = chooseFoundBox(one, prompter, chooser);
    EXPECT_EQ(c.kind, FindChoice::Kind::Box);
    EXPECT_EQ(c.box.output, "Box:out");
    EXPECT_EQ(prompter.messages[0].text,
              "A Trimbelo answered (firmware 2.1, memory card 64 Kbit):\ninput Box:in\noutput "
              "Box:out\nUse it for communication?");
    EXPECT_TRUE(chooser.shown.empty());
}

TEST(FindDialogueTest, OfSeveralTheUserChoosesOne) {
    RecordingPrompter prompter;
    FixedChooser chooser;
    const FindResult two{{box("A:in", "A:out", 1), box("B:in", "B:out", 3)}, {"A:out", "B:out"}};
    // The index counts from 0, so 1 picks the second box, B.
    chooser.answer = 1;
    const FindChoice c = chooseFoundBox(two, prompter, chooser);
    EXPECT_EQ(c.kind, FindChoice::Kind::Box);
    EXPECT_EQ(c.box.input, "B:in");
    EXPECT_EQ(chooser.shown,
              (std::vector<std::string>{"A:in / A:out (firmware 2.1, memory card 64 Kbit)",
                                        "B:in / B:out (firmware 2.3, memory card 64 Kbit)"}));
    EXPECT_TRUE(prompter.messages.empty());
    // An empty answer is a list left without a choice.
    chooser.answer.reset();
    EXPECT_EQ(chooseFoundBox(two, prompter, chooser).kind, FindChoice::Kind::Nothing);
}

} // namespace
} // namespace trimbelo
