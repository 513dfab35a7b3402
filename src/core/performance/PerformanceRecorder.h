#pragma once

#include "device/Clock.h"

#include <array>
#include <bitset>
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
    // Ends the recording at `at` with a note-off for every note still sounding in it, so
    // that the file never leaves a note on.
    void end(Clock::TimePoint at);
    bool isRecording() const { return recording_; }

    // A buffer that went out at `at`; kept only while recording.
    void add(Clock::TimePoint at, std::span<const std::uint8_t> bytes);

    const std::vector<TimedMessages>& messages() const { return messages_; }
    bool isEmpty() const { return messages_.empty(); }

private:
    // Follows the note-ons and note-offs (and All Notes Off, All Sound Off) of bytes.
    void followNotes(std::span<const std::uint8_t> bytes);

    bool recording_ = false;
    Clock::TimePoint start_{};
    std::vector<TimedMessages> messages_;
    // The notes sounding now, one bit a note, per channel.
    std::array<std::bitset<128>, 16> sounding_{};
};

} // namespace trimbelo
