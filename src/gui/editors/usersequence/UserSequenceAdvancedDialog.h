#pragma once

#include "editors/usersequence/UserSequenceEditorModel.h"

#include <QDialog>

namespace trimbelo::gui {

class SocketVelocityGroup;
class TimeoutGroup;

// "Advanced User Scale Properties": velocity control from a proportional socket, which
// takes effect at once, and the time-out, a copy that "Close" (accept) hands back to be
// written into the record; the close box and a close asked for by a hidden editor reject,
// and the copy is dropped.
class UserSequenceAdvancedDialog : public QDialog {
    Q_OBJECT
public:
    UserSequenceAdvancedDialog(UserSequenceAdvanced advanced, QWidget* parent);

    const UserSequenceAdvanced& advanced() const { return advanced_; }
    SocketVelocityGroup* velocity() const { return velocity_; }
    TimeoutGroup* timeout() const { return timeout_; }

private:
    void updateControls();

    UserSequenceAdvanced advanced_;
    SocketVelocityGroup* velocity_;
    TimeoutGroup* timeout_;
};

} // namespace trimbelo::gui
