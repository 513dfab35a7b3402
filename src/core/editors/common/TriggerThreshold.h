#pragma once

#include <string>

namespace trimbelo {

// Which way the sensor level crosses the threshold to trigger.
enum class TriggerDirection { Rising, Falling };

// Sensor levels are 0-127; the editors show thresholds as a percentage of 127. The
// arithmetic is single precision, as the box's own tools did, so that whole levels come
// back unchanged through a load and an apply.
inline constexpr int kMaxLevel = 127;

// percent / 100 x 127, not rounded.
float levelOfPercent(float percent);
// percent / 100 x 127 + 0.5, truncated: the nearest level, halves upwards.
int nearestLevelOfPercent(int percent);
// level / 127 x 100 + 0.5, not truncated: what a loaded threshold keeps.
float percentOfLevel(int level);
// level / 127 x 100 + 0.5, truncated: the whole percent a slider shows for a level.
int wholePercentOfLevel(int level);
// level / 127 x 100, truncated (no rounding): the limits of a restricted slider.
int truncatedPercentOfLevel(int level);

// The "Trigger Threshold" slider of the advanced dialogs (0-100, a tick every 10) with its
// number box. On a switched socket it shows 50 and is disabled: a switch has no level.
class ThresholdSlider {
public:
    static constexpr int kMin = 0;
    static constexpr int kMax = 100;
    static constexpr int kTick = 10;
    static constexpr int kSwitchedPercent = 50;
    static constexpr int kDefaultPercent = 50;

    // The slider as a dialog opens it: 50 and disabled on a switched socket, else the
    // given whole percent, enabled.
    static ThresholdSlider open(bool switchedSocket, int percent);

    int position() const { return position_; }
    bool enabled() const { return enabled_; }
    // Moves the slider (brought into 0-100); a disabled slider stays where it is.
    void move(int position);
    // What the number box shows: "%d".
    std::string text() const;

private:
    int position_ = kDefaultPercent;
    bool enabled_ = true;
};

} // namespace trimbelo
