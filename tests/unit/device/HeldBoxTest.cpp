/*
 * Checks how HeldBox wraps an operation: it asks a BoxAccess for the box, runs the operation, has
 * the change committed and gives the box back. ScriptedAccess supplies the outcomes and counts the
 * calls, while real CardOperations work on a VirtualBox. The access and the operations share one
 * prompter, which lets a test place each commit among the messages shown.
 */
#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "FakeClock.h"
#include "common/Texts.h"
#include "device/BoxAccess.h"
#include "device/BoxConnection.h"
#include "device/CardOperations.h"
#include "device/VirtualBox.h"
#include "document/ConfigurationDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trimbelo {
namespace {

using testing::RecordingPrompter;

// An access that answers as told and notes, for each commit, how many messages had been
// shown by then.
class ScriptedAccess : public BoxAccess {
public:
    explicit ScriptedAccess(RecordingPrompter& prompter) : prompter_(prompter) {}

    // No value grants the box; a text is the reason it cannot be had. A refused call is counted in
    // begun as well.
    std::optional<std::string> begin() override {
        ++begun;
        return refusal;
    }
    std::optional<std::string> commit() override {
        // The number of messages so far marks the moment of the commit: 1 means that one message
        // had been shown and the next had not.
        commitsAfterMessages.push_back(prompter_.messages.size());
        return unkept;
    }
    void end() override { ++ended; }
    std::optional<std::string> readOnlyNotice() const override { return notice; }

    std::optional<std::string> refusal;
    std::optional<std::string> unkept;
    std::optional<std::string> notice;
    int begun = 0;
    int ended = 0;
    std::vector<std::size_t> commitsAfterMessages;

private:
    // Held by reference, so the prompter must outlive the access; the fixture declares it earlier
    // for that reason.
    RecordingPrompter& prompter_;
};

class FixedFormat : public FormatChooser {
public:
    // The same size as the fixture's virtual card.
    std::optional<CardFormat> chooseFormat() override { return CardFormat::Kbit16; }
};

class HeldBoxTest : public ::testing::Test {
protected:
    FakeClock clock;
    VirtualBox vbox{clock, kCardSize16Kbit};
    BoxConnection box{vbox, clock};
    RecordingPrompter prompter;
    CardOperations ops{box, prompter};
    ScriptedAccess access{prompter};
    ConfigurationDocument doc = testing::sampleConfiguration();
    FixedFormat format;
};

TEST_F(HeldBoxTest, ABoxThatCannotBeHadIsOneErrorAndNoRequest) {
    access.refusal = std::string(texts::kBoxBusy);
    HeldBox held(access, prompter, true);
    bool ran = false;
    EXPECT_EQ(held.run([&] {
        ran = true;
        return Result::Success;
    }),
              Result::Failed);
    EXPECT_FALSE(ran);
    ASSERT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kBoxBusy)});
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Error);
    // An operation that never ran leaves nothing to commit.
    EXPECT_TRUE(access.commitsAfterMessages.empty());
}

// Each changing operation with a change that cannot be kept: its success message never
// shows, the reason shows once, last, and the operation fails.
TEST_F(HeldBoxTest, AChangeThatCannotBeKeptIsNeverReportedDone) {
    struct Case {
        const char* name;
        // One answer for each question asked before the change is made. Their number is also the
        // expected message count at the commit, so a question added to an operation needs an
        // answer here.
        std::vector<MessageAnswer> answers;
        std::function<Result(CardOperations&)> operation;
        std::string_view done; // "" when the operation has no success message
    };
    const Case cases[] = {
        {"write",
         {MessageAnswer::Yes},
         [this](CardOperations& o) { return o.writeConfigurationToCard(doc); },
         texts::kWriteCardDone},
        {"format",
         {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Yes},
         [this](CardOperations& o) { return o.formatCard(format); },
         texts::kCardFormatted},
        {"erase",
         {MessageAnswer::Yes, MessageAnswer::Yes},
         [](CardOperations& o) { return o.eraseCard(); },
         ""},
        {"write protect",
         {MessageAnswer::Yes},
         [](CardOperations& o) { return o.toggleWriteProtect(); },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool kept : {true, false}) {
            prompter.messages.clear();
            // Each round uses up its answers, so they are filled in again.
            prompter.answers.assign(c.answers.begin(), c.answers.end());
            access.unkept = kept ? std::nullopt : std::optional<std::string>("unkept");
            access.commitsAfterMessages.clear();
            HeldBox held(access, prompter, false);
            // Passing ops lets the commit happen inside the operation, between the change and the
            // success message. A commit made after the operation returned would come too late to
            // hold that message back.
            const Result r = held.run([&] { return c.operation(ops); }, &ops);
            const auto shown = prompter.texts();
            const bool saidDone =
                !c.done.empty() && std::find(shown.begin(), shown.end(), c.done) != shown.end();
            if (kept) {
                EXPECT_EQ(r, Result::Success);
                EXPECT_EQ(saidDone, !c.done.empty());
                // shown cannot be empty here, because each case asks at least one question.
                EXPECT_NE(shown.back(), "unkept");
            } else {
                EXPECT_EQ(r, Result::Failed);
                EXPECT_FALSE(saidDone);
                EXPECT_EQ(std::count(shown.begin(), shown.end(), "unkept"), 1);
                EXPECT_EQ(shown.back(), "unkept");
            }
            if (!c.done.empty()) {
                // Kept before the success message, not after it.
                ASSERT_FALSE(access.commitsAfterMessages.empty());
                // For the format case this must be 3, its three questions; a commit made after the
                // success message would give 4.
                EXPECT_EQ(access.commitsAfterMessages.front(), c.answers.size());
            }
        }
    }
    // The box is given back after each run, including those whose change could not be kept.
    EXPECT_EQ(access.ended, access.begun);
}

TEST_F(HeldBoxTest, AReadOnlyCardIsToldOfOnceAndOnlyWhenAsked) {
    access.notice = "read-only";
    for (const bool tell : {true, false}) {
        prompter.messages.clear();
        HeldBox held(access, prompter, tell);
        // One HeldBox serves all three runs and has to remember that it already told of the card.
        // The next round makes a new one, which starts afresh.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(held.run([] { return Result::Success; }), Result::Success);
        }
        const auto shown = prompter.texts();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "read-only"), tell ? 1 : 0);
        if (tell) {
            // The operation itself shows nothing, so the first message is the notice.
            EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
        }
    }
}

} // namespace
} // namespace trimbelo
