#pragma once

#include "editors/controller/ControllerRecord.h"

#include <QWidget>

class QRadioButton;

namespace trimbelo::gui {

// The options "Aftertouch", "Pitch Bend" and "Controller": which message a controller
// record sends. Like DirectionGroup it has no frame of its own. chosen() reports a user's
// choice only; show() sets the options without reporting.
class MessageKindGroup : public QWidget {
    Q_OBJECT
public:
    explicit MessageKindGroup(QWidget* parent = nullptr);

    void show(ControllerMessageKind kind);
    QRadioButton* option(ControllerMessageKind kind) const;

Q_SIGNALS:
    void chosen(trimbelo::ControllerMessageKind kind);

private:
    QRadioButton* aftertouch_;
    QRadioButton* pitchBend_;
    QRadioButton* controller_;
};

} // namespace trimbelo::gui
