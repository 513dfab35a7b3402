/*
 * Applies slider moves to the settings reached through edit(). Both move handlers hold the
 * threshold to its limits again, even when only the time-out moved.
 */
#include "editors/multichord/MultipleChordAdvanced.h"

namespace trimbelo {

namespace {
// The high limit is tested first, so it wins when the limits cross: position 50 with low 60 and
// high 40 gives 40.
int limited(int position, const MultipleChordAdvancedSettings& s) {
    if (position > s.highLimit) {
        return s.highLimit;
    }
    if (position < s.lowLimit) {
        return s.lowLimit;
    }
    return position;
}
} // namespace

void MultipleChordAdvanced::moveThreshold(int position) {
    MultipleChordAdvancedSettings& s = edit();
    s.threshold.move(limited(position, s));
    s.timeout.move(s.timeout.position());
}

void MultipleChordAdvanced::moveTimeout(int position) {
    MultipleChordAdvancedSettings& s = edit();
    s.threshold.move(limited(s.threshold.position(), s));
    s.timeout.move(position);
}

void MultipleChordAdvanced::defaults() {
    MultipleChordAdvancedSettings& s = edit();
    s.threshold.move(s.pointPercent);
    s.timeout.reset(true);
}

} // namespace trimbelo
