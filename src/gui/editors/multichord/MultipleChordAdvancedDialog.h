#pragma once

#include "editors/multichord/MultipleChordAdvanced.h"

#include <QDialog>

namespace trimbelo::gui {

class ThresholdGroup;
class TimeoutGroup;

// "Advanced Multiple Chord Properties": the displayed chord's trigger point, held between
// its enabled neighbours, and the shared time-out. "Close" accepts (the editor then takes
// the copies back); the close box and a close asked for by a hidden editor reject, and
// the copies are dropped.
class MultipleChordAdvancedDialog : public QDialog {
    Q_OBJECT
public:
    MultipleChordAdvancedDialog(MultipleChordAdvanced advanced, QWidget* parent);

    const MultipleChordAdvanced& advanced() const { return advanced_; }
    ThresholdGroup* threshold() const { return threshold_; }
    TimeoutGroup* timeout() const { return timeout_; }

private:
    void updateControls();

    MultipleChordAdvanced advanced_;
    ThresholdGroup* threshold_;
    TimeoutGroup* timeout_;
};

} // namespace trimbelo::gui
