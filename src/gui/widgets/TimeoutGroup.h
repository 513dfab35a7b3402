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

// The group's two signals call an advanced dialog model's moveTimeout and setTimeoutOn, then
// refresh, for as long as context lives.
template <class Advanced, class Refresh>
void forwardTimeout(TimeoutGroup* group, QObject* context, Advanced& advanced, Refresh refresh) {
    QObject::connect(group, &TimeoutGroup::moved, context, [&advanced, refresh](int position) {
        advanced.moveTimeout(position);
        refresh();
    });
    QObject::connect(group, &TimeoutGroup::timeoutOnChanged, context,
                     [&advanced, refresh](bool on) {
                         advanced.setTimeoutOn(on);
                         refresh();
                     });
}

} // namespace trimbelo::gui
