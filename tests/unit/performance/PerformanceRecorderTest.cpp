#include "performance/PerformanceRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace trimbelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// What went out during the recording, buffer by buffer, and the note-offs the stop must
// add (in any order of channels and notes).
struct StopCase {
    std::string name;
    std::vector<Bytes> played;
    std::vector<Bytes> closing;
};

TEST(PerformanceRecorderTest, StopClosesEveryNoteStillSounding) {
    const std::vector<StopCase> cases = {
        {"held note", {{0x90, 72, 100}}, {{0x80, 72, 64}}},
        {"released note", {{0x90, 72, 100}, {0x80, 72, 100}}, {}},
        {"velocity 0 releases", {{0x90, 72, 100}, {0x90, 72, 0}}, {}},
        {"chord in one buffer, running status",
         {{0x93, 60, 90, 64, 90, 67, 90}},
         {{0x83, 60, 64}, {0x83, 64, 64}, {0x83, 67, 64}}},
        {"same note on two channels, one released",
         {{0x90, 60, 90, 0x91, 60, 90}, {0x81, 60, 0}},
         {{0x80, 60, 64}}},
        {"struck twice, closed once", {{0x90, 60, 90}, {0x90, 60, 80}}, {{0x80, 60, 64}}},
        {"All Notes Off of its channel",
         {{0x90, 60, 90, 0x91, 62, 90}, {0xB0, 0x7B, 0}},
         {{0x81, 62, 64}}},
        {"All Sound Off", {{0x92, 60, 90}, {0xB2, 0x78, 0}}, {}},
        {"controllers and programs leave notes alone",
         {{0x90, 60, 90}, {0xC0, 5, 0xB0, 7, 100}},
         {{0x80, 60, 64}}},
    };
    for (const StopCase& c : cases) {
        PerformanceRecorder recorder;
        const Clock::TimePoint start{};
        recorder.begin(start, Bytes{0xB0, 0x7B, 0x00});
        auto at = start;
        for (const Bytes& bytes : c.played) {
            at += 10ms;
            recorder.add(at, bytes);
        }
        const std::size_t kept = recorder.messages().size();
        recorder.end(start + 1s);
        EXPECT_FALSE(recorder.isRecording()) << c.name;
        std::vector<Bytes> added;
        for (std::size_t i = kept; i < recorder.messages().size(); ++i) {
            const TimedMessages& m = recorder.messages()[i];
            EXPECT_EQ(m.at, 1000ms) << c.name;
            for (std::size_t b = 0; b + 3 <= m.bytes.size(); b += 3) {
                added.push_back(Bytes(m.bytes.begin() + static_cast<long>(b),
                                      m.bytes.begin() + static_cast<long>(b + 3)));
            }
            EXPECT_EQ(m.bytes.size() % 3, 0u) << c.name;
        }
        std::sort(added.begin(), added.end());
        std::vector<Bytes> expected = c.closing;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected) << c.name;
    }
}

TEST(PerformanceRecorderTest, ANewRecordingForgetsTheNotesOfTheLast) {
    PerformanceRecorder recorder;
    const Clock::TimePoint start{};
    recorder.begin(start, {});
    recorder.add(start + 1ms, Bytes{0x90, 60, 90});
    recorder.end(start + 2ms);
    recorder.begin(start + 3ms, {});
    recorder.add(start + 4ms, Bytes{0x90, 62, 90});
    recorder.end(start + 5ms);
    ASSERT_EQ(recorder.messages().size(), 2u);
    EXPECT_EQ(recorder.messages()[1].bytes, (Bytes{0x80, 62, 64}));
    // Ended already: a second end adds nothing.
    recorder.end(start + 6ms);
    EXPECT_EQ(recorder.messages().size(), 2u);
}

} // namespace
} // namespace trimbelo
