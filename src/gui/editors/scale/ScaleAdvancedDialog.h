#pragma once

#include "editors/scale/ScaleEditorModel.h"

#include <QDialog>

class QRadioButton;

namespace trimbelo::gui {

class SocketVelocityGroup;
class TimeoutGroup;

// "Advanced Scale Properties": velocity control from a proportional socket, the playback
// direction and the time-out. Every control changes the editor at once, so "Close" and
// the close box (or a close asked for by a hidden editor) only end the dialog.
class ScaleAdvancedDialog : public QDialog {
    Q_OBJECT
public:
    ScaleAdvancedDialog(ScaleAdvanced advanced, QWidget* parent);

    SocketVelocityGroup* velocity() const { return velocity_; }
    QRadioButton* increasing() const { return increasing_; }
    QRadioButton* decreasing() const { return decreasing_; }
    TimeoutGroup* timeout() const { return timeout_; }

private:
    QWidget* makeDirectionGroup();
    void updateControls();

    ScaleAdvanced advanced_;
    SocketVelocityGroup* velocity_;
    QRadioButton* increasing_ = nullptr;
    QRadioButton* decreasing_ = nullptr;
    TimeoutGroup* timeout_;
};

} // namespace trimbelo::gui
