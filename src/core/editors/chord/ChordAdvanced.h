#pragma once

#include "editors/chord/ChordTrigger.h"
#include "editors/common/AdvancedCopy.h"

namespace trimbelo {

struct ChordAdvancedSettings {
    TriggerDirection direction = TriggerDirection::Falling;
    ThresholdSlider threshold;
    TimeoutSlider timeout;
};

// "Advanced Chord Properties": copies of direction, threshold (a whole percent) and
// time-out, which reach the chord editor only through its closeAdvanced ("Close").
class ChordAdvanced : public AdvancedCopy<ChordAdvancedSettings> {
public:
    using AdvancedCopy::AdvancedCopy;

    // Either slider moved: both copies are taken from their sliders (the threshold as its
    // position, the time-out as its position x 5).
    void moveThreshold(int position);
    void moveTimeout(int position);
    void rising() { edit().direction = TriggerDirection::Rising; }
    void falling() { edit().direction = TriggerDirection::Falling; }
    void setTimeoutOn(bool on) { edit().timeout.setOn(on); }
    // "Defaults": 50 %, 1.0 s, Falling, time-out off.
    void defaults();
};

} // namespace trimbelo
