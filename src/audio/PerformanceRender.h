#pragma once

#include "performance/PerformanceRecorder.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>

namespace trimbelo::audio {

// How long the sound is left to die away after a performance's last message.
inline constexpr std::chrono::milliseconds kRenderTail{1000};
inline constexpr double kRenderSampleRate = 44100.0;

// The number of frames a rendering of the messages lasts: up to the last message, then
// the tail.
std::int64_t renderFrames(std::span<const TimedMessages> messages);

// Plays the messages on the built-in synthesiser with the SoundFont ("" for the installed
// default) and writes the sound to path as a 16-bit stereo WAV file at 44.1 kHz. The file
// is written beside path and renamed over it, so a failed render leaves path as it was.
// The reason on failure, nothing on success.
std::optional<std::string> renderPerformance(std::span<const TimedMessages> messages,
                                             const std::string& soundFont, const std::string& path);

} // namespace trimbelo::audio
