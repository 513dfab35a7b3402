#pragma once

#include "performance/PerformanceRecorder.h"
#include "performance/RenderLength.h"

#include <optional>
#include <span>
#include <string>

namespace trimbelo::audio {

// Plays the messages on the built-in synthesiser with the SoundFont ("" for the installed
// default) and writes the sound to path as a 16-bit stereo WAV file at 44.1 kHz. The file
// is written beside path and renamed over it, so a failed render leaves path as it was.
// The reason on failure, nothing on success.
std::optional<std::string> renderPerformance(std::span<const TimedMessages> messages,
                                             const std::string& soundFont, const std::string& path);

} // namespace trimbelo::audio
