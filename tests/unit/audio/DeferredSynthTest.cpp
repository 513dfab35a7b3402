/*
 * Checks how a start of the synthesiser is put off until release() or a first message, and then
 * runs on a worker thread. The fixture wraps a real offline synthesiser, so a test can compare
 * what the wrapper promises with what the synthesiser really does. The end of a worker's start
 * arrives through the onStarted callback, which the fixture counts. Tests call waitForStart()
 * before they look at the synthesiser or at those counts, since until then the worker may still be
 * busy.
 */
#include "DeferredSynth.h"
#include "BuiltInSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace trimbelo::audio {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Renders 8820 frames, 0.2 s at 44100 Hz, and gives the loudest sample of both channels. Rendering
// moves the synthesiser on, so a second call measures the next stretch of sound.
float peakOf(BuiltInSynth& synth) {
    std::vector<float> left(8820), right(8820);
    synth.render(left, right);
    float p = 0;
    for (float v : left) {
        p = std::max(p, std::fabs(v));
    }
    return p;
}

struct DeferredSynthTest : ::testing::Test {
    void SetUp() override {
        if (!std::filesystem::exists(kSoundFont)) {
            GTEST_SKIP() << kSoundFont << " is not installed";
        }
        deferred.onStarted([this](bool running) {
            ++ended;
            endedRunning = running;
        });
    }

    // Uses soundFont as it is at the call, so a test can change the path between two starts.
    BuiltInSynthOptions options() const {
        BuiltInSynthOptions o;
        o.soundFont = soundFont;
        o.offline = true;
        return o;
    }

    std::string soundFont = kSoundFont;
    int optionReads = 0;
    BuiltInSynth synth;
    // Declared after synth, which it refers to, so that it is also destroyed before it.
    DeferredSynth deferred{synth, [this] {
                               ++optionReads;
                               return options();
                           }};
    // Atomic because the callback can set them from the worker while the test thread reads them.
    std::atomic<int> ended{0};
    std::atomic<bool> endedRunning{false};
};

TEST_F(DeferredSynthTest, AStartBeforeReleaseWaitsAndThenRunsOnTheWorker) {
    EXPECT_TRUE(deferred.start());
    EXPECT_TRUE(deferred.isRunning());
    // Returns although the start is still held, as no worker is running yet. isRunning() of the
    // wrapper is already true here, while the synthesiser's own is false.
    deferred.waitForStart();
    EXPECT_FALSE(synth.isRunning()) << "held";
    EXPECT_EQ(optionReads, 0) << "read once it is let go";

    deferred.release();
    EXPECT_EQ(optionReads, 1) << "read on the releasing thread";
    deferred.waitForStart();
    EXPECT_TRUE(synth.isRunning());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(endedRunning);
    EXPECT_EQ(deferred.send(Bytes{0x90, 60, 100}), Result::Success);
    EXPECT_GT(peakOf(synth), 0.01f);
}

TEST_F(DeferredSynthTest, AMessageBeforeReleaseStartsItAndIsHeard) {
    ASSERT_TRUE(deferred.start());
    // Success means that the message was taken, not yet played. It also lets the held start go,
    // without release(), and the peak below shows that it reached the synthesiser afterwards.
    EXPECT_EQ(deferred.send(Bytes{0x90, 60, 100}), Result::Success);
    EXPECT_EQ(deferred.send(Bytes{}), Result::SendZeroLength);
    deferred.waitForStart();
    ASSERT_TRUE(synth.isRunning());
    EXPECT_GT(peakOf(synth), 0.01f);

    deferred.release(); // nothing held: no second start
    deferred.waitForStart();
    EXPECT_EQ(ended, 1);
}

TEST_F(DeferredSynthTest, AfterReleaseStartsRunAtOnce) {
    deferred.release();
    EXPECT_TRUE(deferred.start());
    EXPECT_TRUE(synth.isRunning());
    // The return value already tells how a direct start went, so the callback stays out of it.
    EXPECT_EQ(ended, 0) << "no worker";
    deferred.stop();
    EXPECT_FALSE(deferred.isRunning());
    EXPECT_EQ(deferred.send(Bytes{0x90, 60, 100}), Result::SendDeviceNotOpen);
}

TEST_F(DeferredSynthTest, StoppedWhileHeldItNeverStarts) {
    ASSERT_TRUE(deferred.start());
    deferred.stop();
    EXPECT_FALSE(deferred.isRunning());
    // stop() has dropped the held start, so there is nothing left to let go.
    deferred.release();
    deferred.waitForStart();
    EXPECT_FALSE(synth.isRunning());
    EXPECT_EQ(ended, 0);
}

TEST_F(DeferredSynthTest, AFailedStartIsToldAndDropsWhatWaited) {
    soundFont = "/nonexistent/picked.sf2";
    ASSERT_TRUE(deferred.start());
    EXPECT_EQ(deferred.failureText(), "");
    // The sender cannot learn of the failure here. It shows only after the wait, through the
    // callback's false, failureText() and the refusal of the next message.
    EXPECT_EQ(deferred.send(Bytes{0x90, 60, 100}), Result::Success); // kept while it starts
    deferred.waitForStart();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(endedRunning);
    EXPECT_FALSE(deferred.isRunning());
    EXPECT_EQ(deferred.failureText(), "The built-in synthesiser cannot start: the SoundFont file "
                                      "/nonexistent/picked.sf2 cannot be loaded");
    EXPECT_EQ(deferred.send(Bytes{0x90, 60, 100}), Result::SendDeviceNotOpen);

    // Asked again, once it can start.
    soundFont = kSoundFont;
    // The options are read again for this attempt, which is how the restored path takes effect.
    ASSERT_TRUE(deferred.start());
    deferred.release();
    deferred.waitForStart();
    EXPECT_TRUE(synth.isRunning());
}

} // namespace
} // namespace trimbelo::audio
