#pragma once

#include "editors/common/ChangedFlag.h"
#include "editors/common/TriggerThreshold.h"
#include "functions/SocketFunctionRecord.h"

namespace trimbelo {

// "Advanced Drum Properties". Unlike the other advanced dialogs it works directly on the
// drum record: every command changes the record at once, and "Close" or the close box
// only end the dialog. The direction lives in the windows alone: a trigger window that
// starts at 0 is Falling, any other Rising.
class DrumAdvanced {
public:
    // Opens on the record: a switched socket shows 50 % with the slider disabled; a
    // proportional one the level (triggerLow when above 0, else triggerHigh) in percent.
    DrumAdvanced(SocketSlot& record, bool switchedSocket, ChangedFlag& changed);

    const ThresholdSlider& threshold() const { return threshold_; }
    // The option button shown selected.
    TriggerDirection direction() const { return direction_; }

    // The slider moved: the nearest level becomes the threshold end of both windows.
    void moveThreshold(int position);
    // "Rising": a Falling window is turned over to end at 127 (not one that already does).
    void rising();
    // "Falling": a Rising window is turned over to start at 0.
    void falling();
    // "Defaults": windows 0-64, 50 %, Falling.
    void defaults();

private:
    SocketSlot* record_;
    ChangedFlag* changed_;
    ThresholdSlider threshold_;
    TriggerDirection direction_;
};

} // namespace trimbelo
