#pragma once

#include "editors/common/TriggerThreshold.h"

#include <QGroupBox>

class QRadioButton;

namespace trimbelo::gui {

class DirectionGroup;
class SliderRow;

// The "Trigger Threshold" group of the advanced dialogs: a slider 0-100 between "0%" and
// "100%", its number box, and "Rising" / "Falling".
class ThresholdGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ThresholdGroup(QWidget* parent = nullptr);

    void show(const ThresholdSlider& threshold, TriggerDirection direction);
    SliderRow* row() const { return row_; }
    DirectionGroup* direction() const { return direction_; }
    QRadioButton* rising() const;
    QRadioButton* falling() const;

Q_SIGNALS:
    void moved(int percent);
    void directionChosen(trimbelo::TriggerDirection direction);

private:
    SliderRow* row_;
    DirectionGroup* direction_;
};

} // namespace trimbelo::gui
