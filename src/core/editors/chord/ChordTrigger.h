#pragma once

#include "editors/chord/ChordNotes.h"
#include "editors/common/TimeoutSlider.h"
#include "editors/common/TriggerThreshold.h"

#include <span>

namespace trimbelo {

// When a chord triggers: direction, threshold in percent, and the time-out.
struct ChordTrigger {
    TriggerDirection direction = TriggerDirection::Falling;
    float threshold = 50.0f;
    Timeout timeout{false, 10};
};

// The windows a chord's trigger gives (level = threshold / 100 x 127, single precision).
// Falling: 0 to the level, released 10 levels higher (127 above level 117). Rising: the
// level to 127, released 10 levels lower (0 below level 10).
TriggerWindow chordTriggerWindow(TriggerDirection direction, float threshold);

// The trigger a record's first block and timeout byte hold: a window that starts at 0
// and releases from 0 is Falling at triggerHigh, any other Rising at triggerLow; the
// percent keeps the +0.5 so that applying it again gives the same level.
ChordTrigger readChordTrigger(std::span<const std::uint8_t> slot);

} // namespace trimbelo
