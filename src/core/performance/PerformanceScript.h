#pragma once

#include "performance/PerformanceRecorder.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimbelo {

struct ConfigurationDocument;

// The latest time a script may give, a day: later times are refused rather than held in
// ticks that could overflow.
inline constexpr long long kLongestScriptMs = 24LL * 3600 * 1000;

// One line of a performance script: at `at` from the start, socket (0-15) goes to level.
struct ScriptStep {
    std::chrono::milliseconds at{0};
    int socket = 0;
    int level = 0;
};

// Reads "TIME_MS SOCKET LEVEL" lines, SOCKET 1-16 as the front panel counts them, LEVEL
// 0-127, times that never fall and never pass 24 hours (kLongestScriptMs). Blank lines and lines
// starting with '#' are skipped. On a bad line, none, and `error` names the line (`source` is the
// name the message gives).
std::optional<std::vector<ScriptStep>>
parsePerformanceScript(std::string_view text, std::string_view source, std::string& error);

// What the box would send for the script, from time 0 with the program map's set-up:
// every line's level at its time, and the time-outs at theirs, also those that fall due
// after the last line.
std::vector<TimedMessages> performScript(ConfigurationDocument& doc,
                                         const std::vector<ScriptStep>& steps);

} // namespace trimbelo
