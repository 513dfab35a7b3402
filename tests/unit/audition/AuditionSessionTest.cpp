/*
 * Runs an audition session from opening to closing against a recording sink and a timer fired by
 * hand. Slider positions go in, and the buffers that reach the sink are compared. take() empties
 * the sink, so a check sees only what was sent since the one before.
 */
#include "audition/AuditionSession.h"

#include "audition/AuditionSetup.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"

#include "FakeMidiSink.h"
#include "RecordBuilders.h"
#include "RecordingPrompter.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using testing::Bytes;
using Sent = std::vector<Bytes>;

struct AuditionSessionTest : ::testing::Test {
    ConfigurationDocument doc;
    testing::FakeMidiSink sink;
    testing::FakeAuditionTimer timer;
    testing::RecordingPrompter prompter;
    SocketSlot record =
        testing::noteListRecord(0x23, 10, {{64, 127, {0x90, 60, 100}, {0x80, 60, 100}}});

    void SetUp() override { newConfiguration(doc); }
    // Copies the setup bytes out of the document's block as it stands at the call.
    Bytes setup() const {
        const auto data = auditionSetupData(doc);
        return {data.begin(), data.end()};
    }
};

TEST_F(AuditionSessionTest, OpenPlayTimeOutAndClose) {
    AuditionSession session(doc, record, nullptr, sink, timer, prompter);
    ASSERT_TRUE(session.open());
    EXPECT_EQ(sink.take(), Sent{setup()});

    // Positions are percentages of 127, rounded: 40 gives 50.8, so 51, and 50 gives 63.5, so 64.
    // Only the second reaches the block's window of 64 to 127, hence the single note-on.
    EXPECT_EQ(session.sliderMoved(40), 51);
    EXPECT_EQ(session.sliderMoved(50), 64);
    EXPECT_EQ(sink.take(), (Sent{{0x90, 60, 100}}));
    session.timerFired();
    EXPECT_EQ(sink.take(), (Sent{{0x80, 60, 100}}));

    // Sends nothing, as the level stays in the window that has already played. The next take()
    // therefore holds the closing setup alone.
    session.sliderMoved(80);
    session.close();
    EXPECT_EQ(sink.take(), Sent{setup()}) << "closing silences through All Notes Off";
    EXPECT_FALSE(timer.running);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(AuditionSessionTest, OpeningWithNoAuditionDeviceTellsAndCloses) {
    sink.result = Result::SendDeviceNotOpen;
    AuditionSession session(doc, record, nullptr, sink, timer, prompter);
    EXPECT_FALSE(session.open());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kNoAuditionDevice)});
}

TEST_F(AuditionSessionTest, EveryOpeningStartsFromTheStartState) {
    AuditionSession session(doc, record, nullptr, sink, timer, prompter);
    session.open();
    session.sliderMoved(50);
    session.open();
    // Drops both setups and the first note-on. Without a reset by the second open(), moving to 60
    // would stay in the same window and send no note.
    sink.take();
    session.sliderMoved(60);
    EXPECT_EQ(sink.take(), (Sent{{0x90, 60, 100}}));
}

} // namespace
} // namespace trimbelo
