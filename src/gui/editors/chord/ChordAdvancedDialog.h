#pragma once

#include "editors/chord/ChordAdvanced.h"

#include <QDialog>

class QPushButton;

namespace trimbelo::gui {

class ThresholdGroup;
class TimeoutGroup;

// "Advanced Chord Properties": edits the chord editor's copies of direction, threshold and
// time-out. "Close" accepts (the editor then takes the copies back); the close box and a
// close asked for by a hidden editor reject, and the copies are dropped.
class ChordAdvancedDialog : public QDialog {
    Q_OBJECT
public:
    ChordAdvancedDialog(ChordAdvanced advanced, QWidget* parent);

    const ChordAdvanced& advanced() const { return advanced_; }
    ThresholdGroup* threshold() const { return threshold_; }
    TimeoutGroup* timeout() const { return timeout_; }

private:
    void updateControls();

    ChordAdvanced advanced_;
    ThresholdGroup* threshold_;
    TimeoutGroup* timeout_;
};

} // namespace trimbelo::gui
