#pragma once

#include "editors/common/AdvancedCopy.h"
#include "editors/common/TimeoutSlider.h"
#include "editors/common/TriggerThreshold.h"

namespace trimbelo {

struct MultipleChordAdvancedSettings {
    ThresholdSlider threshold;
    // The range the threshold is held in: the neighbouring enabled chords' points
    // 12 levels in, in whole percent.
    int lowLimit = ThresholdSlider::kMin;
    int highLimit = ThresholdSlider::kMax;
    // The displayed chord's point when the dialog opened, for "Defaults".
    int pointPercent = ThresholdSlider::kDefaultPercent;
    TimeoutSlider timeout;
};

// "Advanced Multiple Chord Properties": the displayed chord's trigger point and the
// shared time-out, taken back by the editor's closeAdvanced ("Close").
class MultipleChordAdvanced : public AdvancedCopy<MultipleChordAdvancedSettings> {
public:
    using AdvancedCopy::AdvancedCopy;

    // Either slider moved: the threshold is the threshold slider's position held in the
    // allowed range (above the high limit it becomes the high limit, else below the low
    // limit the low limit), and the time-out position is the time-out slider's.
    void moveThreshold(int position);
    void moveTimeout(int position);
    void setTimeoutOn(bool on) { edit().timeout.setOn(on); }
    // "Defaults": the point the chord had, 1.0 s, time-out on.
    void defaults();
};

} // namespace trimbelo
