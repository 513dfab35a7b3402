#pragma once

#include "editors/common/TriggerThreshold.h"

#include <QGroupBox>

#include <string_view>

class QLabel;
class QRadioButton;

namespace trimbelo::gui {

class DirectionGroup;
class SliderRow;

// The "Trigger Threshold" group of the advanced dialogs: a slider 0-100 between "0%" and
// "100%", its number box, and "Rising" / "Falling". The multiple chord editor's has no
// direction and a note under the slider instead.
class ThresholdGroup : public QGroupBox {
    Q_OBJECT
public:
    struct Options {
        bool direction = true;
        std::string_view note;
    };

    explicit ThresholdGroup(QWidget* parent = nullptr) : ThresholdGroup(Options{}, parent) {}
    ThresholdGroup(const Options& options, QWidget* parent);

    void show(const ThresholdSlider& threshold, TriggerDirection direction);
    // Without a direction choice.
    void show(const ThresholdSlider& threshold);
    SliderRow* row() const { return row_; }
    // Nothing without them.
    DirectionGroup* direction() const { return direction_; }
    QRadioButton* rising() const;
    QRadioButton* falling() const;
    QLabel* note() const { return note_; }

Q_SIGNALS:
    void moved(int percent);
    void directionChosen(trimbelo::TriggerDirection direction);

private:
    SliderRow* row_;
    DirectionGroup* direction_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace trimbelo::gui
