/*
 * Converts between percentages and sensor levels with different roundings, and holds the threshold
 * slider. The rounding decides which level or percent results, so the conversions are not
 * interchangeable.
 */
#include "editors/common/TriggerThreshold.h"

#include <algorithm>

namespace trimbelo {

float levelOfPercent(float percent) {
    return percent / 100.0f * static_cast<float>(kMaxLevel);
}

int nearestLevelOfPercent(int percent) {
    // 50 percent is level 63.5, which becomes 64 here; plain truncation would give 63.
    return static_cast<int>(levelOfPercent(static_cast<float>(percent)) + 0.5f);
}

float percentOfLevel(int level) {
    return static_cast<float>(level) / static_cast<float>(kMaxLevel) * 100.0f + 0.5f;
}

int wholePercentOfLevel(int level) {
    return static_cast<int>(percentOfLevel(level));
}

int truncatedPercentOfLevel(int level) {
    // Level 63 is about 49.6 percent: 49 here, 50 from wholePercentOfLevel.
    return static_cast<int>(static_cast<float>(level) / static_cast<float>(kMaxLevel) * 100.0f);
}

ThresholdSlider ThresholdSlider::open(bool switchedSocket, int percent) {
    ThresholdSlider slider;
    if (switchedSocket) {
        slider.position_ = kSwitchedPercent;
        slider.enabled_ = false;
    } else {
        // This move takes effect because a new slider starts enabled.
        slider.move(percent);
        slider.enabled_ = true;
    }
    return slider;
}

void ThresholdSlider::move(int position) {
    if (enabled_) {
        position_ = std::clamp(position, kMin, kMax);
    }
}

std::string ThresholdSlider::text() const {
    return std::to_string(position_);
}

} // namespace trimbelo
