/*
 * Applies slider moves and defaults to the dialog's own copy of the settings.
 */
#include "editors/chord/ChordAdvanced.h"

namespace trimbelo {

void ChordAdvanced::moveThreshold(int position) {
    ChordAdvancedSettings& s = edit();
    s.threshold.move(position);
    // Moving the time-out to its own position takes its value from the slider again.
    s.timeout.move(s.timeout.position());
}

void ChordAdvanced::moveTimeout(int position) {
    edit().timeout.move(position);
}

void ChordAdvanced::defaults() {
    ChordAdvancedSettings& s = edit();
    s.threshold.move(ThresholdSlider::kDefaultPercent);
    s.timeout.reset(false);
    s.direction = TriggerDirection::Falling;
}

} // namespace trimbelo
