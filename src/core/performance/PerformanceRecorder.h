#pragma once

#include "device/Clock.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace trimbelo {

// One buffer of MIDI messages and when it went out, from the start of the recording.
struct TimedMessages {
    std::chrono::microseconds at{0};
    std::vector<std::uint8_t> bytes;
};

// Keeps what a performance sent between begin() and end(), so that it can be saved.
class PerformanceRecorder {
public:
    // Starts a new recording at `at`; the set-up goes first, so the recording plays back
    // on a synthesiser set up as the configuration wants.
    void begin(Clock::TimePoint at, std::span<const std::uint8_t> setup);
    void end() { recording_ = false; }
    bool isRecording() const { return recording_; }

    // A buffer that went out at `at`; kept only while recording.
    void add(Clock::TimePoint at, std::span<const std::uint8_t> bytes);

    const std::vector<TimedMessages>& messages() const { return messages_; }
    bool isEmpty() const { return messages_.empty(); }

private:
    bool recording_ = false;
    Clock::TimePoint start_{};
    std::vector<TimedMessages> messages_;
};

} // namespace trimbelo
