#pragma once

#include "editors/drum/DrumAdvanced.h"

#include <QDialog>

namespace trimbelo::gui {

class ThresholdGroup;

// "Advanced Drum Properties": threshold and direction, written into the drum record at
// once. "Close" and the close box only end the dialog; the record keeps every change.
class DrumAdvancedDialog : public QDialog {
    Q_OBJECT
public:
    DrumAdvancedDialog(DrumAdvanced advanced, QWidget* parent);

    ThresholdGroup* threshold() const { return threshold_; }

private:
    void updateControls();

    DrumAdvanced advanced_;
    ThresholdGroup* threshold_;
};

} // namespace trimbelo::gui
