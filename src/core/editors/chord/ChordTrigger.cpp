/*
 * Converts between a chord's trigger, a direction with a percentage, and the level windows that
 * trigger and release it. Writing truncates to a whole level and sets the release limit 10 levels
 * away; reading finds the direction from the two low bounds.
 */
#include "editors/chord/ChordTrigger.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr int kReleaseMargin = 10;
constexpr std::size_t kTriggerLow = 3;
constexpr std::size_t kTriggerHigh = 4;
constexpr std::size_t kReleaseLow = 5;
} // namespace

TriggerWindow chordTriggerWindow(TriggerDirection direction, float threshold) {
    const float level = levelOfPercent(threshold);
    // Truncation drops the extra 0.5 percent a loaded threshold carries: level 64 loads as about
    // 50.9 percent, which gives 64.6 here and so 64 again.
    const int whole = std::clamp(static_cast<int>(level), 0, kMaxLevel);
    TriggerWindow w;
    if (direction == TriggerDirection::Falling) {
        w.triggerLow = 0;
        w.triggerHigh = static_cast<std::uint8_t>(whole);
        w.releaseLow = 0;
        w.releaseHigh = static_cast<std::uint8_t>(
            level > static_cast<float>(kMaxLevel - kReleaseMargin) ? kMaxLevel
                                                                   : whole + kReleaseMargin);
    } else {
        w.triggerLow = static_cast<std::uint8_t>(whole);
        w.triggerHigh = kMaxLevel;
        // The test keeps the subtraction from going below 0 and wrapping in the byte: 50 percent
        // gives 63 and 53.
        w.releaseLow = static_cast<std::uint8_t>(
            level >= static_cast<float>(kReleaseMargin) ? whole - kReleaseMargin : 0);
        w.releaseHigh = kMaxLevel;
    }
    return w;
}

ChordTrigger readChordTrigger(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord record(slot);
    ChordTrigger trigger;
    trigger.timeout = decodeTimeout(record.timeout());
    // A level byte above 127 (a foreign record) is taken as 127, the highest level.
    const auto level = [&](std::size_t offset) {
        return std::min<int>(record.byte(offset), kMaxLevel);
    };
    // Both bytes count: a rising window at level 5 also releases from 0, but its triggerLow is 5.
    if (record.byte(kReleaseLow) == 0 && record.byte(kTriggerLow) == 0) {
        trigger.direction = TriggerDirection::Falling;
        trigger.threshold = percentOfLevel(level(kTriggerHigh));
    } else {
        trigger.direction = TriggerDirection::Rising;
        trigger.threshold = percentOfLevel(level(kTriggerLow));
    }
    return trigger;
}

} // namespace trimbelo
