#pragma once

#include <QGroupBox>

class QCheckBox;

namespace trimbelo {
class TimeoutSlider;
}

namespace trimbelo::gui {

class SliderRow;

// The "Timeout" group of the advanced dialogs: a slider 1-10 between "0.5sec" and "5sec",
// its "%03.1f" box, and "Timeout On".
class TimeoutGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TimeoutGroup(QWidget* parent = nullptr);

    void show(const TimeoutSlider& timeout);
    SliderRow* row() const { return row_; }
    QCheckBox* timeoutOn() const { return on_; }

Q_SIGNALS:
    void moved(int position);
    void timeoutOnChanged(bool on);

private:
    SliderRow* row_;
    QCheckBox* on_;
};

} // namespace trimbelo::gui
