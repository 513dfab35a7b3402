#pragma once

#include "editors/scale/VelocityControl.h"

#include <QGroupBox>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace trimbelo::gui {

// The "Velocity" group of the scale and user sequence advanced dialogs: "Control from
// proportional socket" and the socket buttons "1" to "8", the chosen one shown pressed.
// The signals report a user's clicks only; show() sets the group without reporting.
class SocketVelocityGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit SocketVelocityGroup(QWidget* parent = nullptr);

    void show(const VelocityControlGroup& velocity);
    // The user's clicks go to velocity, then refresh runs.
    void forwardTo(VelocityControlGroup& velocity, std::function<void()> refresh);
    QCheckBox* controlled() const { return controlled_; }
    // Button "1" to "8"; nothing outside.
    QPushButton* socketButton(int buttonNumber) const;

Q_SIGNALS:
    void controlledChanged(bool on);
    void socketPressed(int buttonNumber);

private:
    QCheckBox* controlled_;
    QButtonGroup* group_;
    std::array<QPushButton*, kProportionalSocketButtons> buttons_{};
};

} // namespace trimbelo::gui
