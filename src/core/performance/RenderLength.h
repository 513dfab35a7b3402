#pragma once

#include "performance/PerformanceRecorder.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace trimbelo {

// A performance rendered to audio: 16-bit stereo at 44.1 kHz, lasting up to its last
// message and then the tail, for the sound to die away.
inline constexpr std::chrono::milliseconds kRenderTail{1000};
inline constexpr double kRenderSampleRate = 44100.0;
inline constexpr std::int64_t kRenderBytesPerFrame = 4;

// A WAV file's RIFF and data sizes are 32-bit: the sound and every header chunk must stay
// below 4 GiB. The allowance covers the header chunks a writer adds and the rendering's
// last block, so the longest is 6 h 45 min 47 s.
inline constexpr std::int64_t kWavHeaderAllowance = 4096;
inline constexpr std::int64_t kWavMostFrames =
    (std::int64_t{0xFFFFFFFF} - kWavHeaderAllowance) / kRenderBytesPerFrame;

// The frame at which a message at `at` is played.
std::int64_t renderFrameAt(std::chrono::microseconds at);

// The number of frames a rendering of the messages lasts: up to the last message, then
// the tail.
std::int64_t renderFrames(std::span<const TimedMessages> messages);

// "h:mm:ss" of a number of frames, rounded down to the second.
std::string renderDurationText(std::int64_t frames);

// Why the messages cannot be rendered to a WAV file (they last longer than one holds), or
// nothing.
std::optional<std::string> wavLengthProblem(std::span<const TimedMessages> messages);

} // namespace trimbelo
