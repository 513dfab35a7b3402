#pragma once

#include "editors/common/TriggerThreshold.h"

#include <QWidget>

class QRadioButton;

namespace trimbelo::gui {

// The option pair "Rising" / "Falling", side by side. It has no frame of its own: the
// threshold group holds it under its slider, the controller page in its "Direction" box.
// chosen() reports a user's choice only; show() sets the pair without reporting.
class DirectionGroup : public QWidget {
    Q_OBJECT
public:
    explicit DirectionGroup(QWidget* parent = nullptr);

    void show(TriggerDirection direction);
    QRadioButton* rising() const { return rising_; }
    QRadioButton* falling() const { return falling_; }

Q_SIGNALS:
    void chosen(trimbelo::TriggerDirection direction);

private:
    QRadioButton* rising_;
    QRadioButton* falling_;
};

} // namespace trimbelo::gui
