#pragma once

#include <QGroupBox>

namespace trimbelo {
class VelocitySlider;
}

namespace trimbelo::gui {

class SliderRow;

// The "Note velocity" group: a slider 1-127 between "Min" and "Max" and its number box.
class VelocityGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit VelocityGroup(QWidget* parent = nullptr);

    void show(const VelocitySlider& velocity);
    // The scale and user sequence editors: the box shows boxText ("skt %d" under velocity
    // control), and slider and box are disabled while the velocity comes from a socket.
    void show(const VelocitySlider& velocity, const QString& boxText, bool enabled);
    SliderRow* row() const { return row_; }

Q_SIGNALS:
    void moved(int velocity);

private:
    SliderRow* row_;
};

} // namespace trimbelo::gui
