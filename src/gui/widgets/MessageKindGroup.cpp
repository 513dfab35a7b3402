/*
 * Offers the controller message kinds as a column of radio buttons. The add helper makes each
 * button together with its connection, so the kind a click reports is bound at construction.
 * show() goes the other way, finding buttons through option() and setting them without emitting
 * chosen().
 */
#include "widgets/MessageKindGroup.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

MessageKindGroup::MessageKindGroup(QWidget* parent) : QWidget(parent) {
    setObjectName("messageKindGroup");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [this, layout](std::string_view text, const char* name,
                                    ControllerMessageKind kind) {
        auto* b = new QRadioButton(ui(text), this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        // The kind is captured by value, because the parameter is gone by the time of a click.
        connect(b, &QRadioButton::clicked, this, [this, kind] { Q_EMIT chosen(kind); });
        return b;
    };
    aftertouch_ = add(texts::kAftertouch, "aftertouchButton", ControllerMessageKind::Aftertouch);
    pitchBend_ = add(texts::kPitchBend, "pitchBendButton", ControllerMessageKind::PitchBend);
    controller_ =
        add(texts::kControllerLabel, "controllerButton", ControllerMessageKind::Controller);
}

void MessageKindGroup::show(ControllerMessageKind kind) {
    for (auto k : {ControllerMessageKind::Aftertouch, ControllerMessageKind::PitchBend,
                   ControllerMessageKind::Controller}) {
        // Unchecking the button that is on has no effect in an exclusive set. From Aftertouch to
        // Controller the first pass is ignored, and the third checks the new button and releases
        // the old one.
        option(k)->setChecked(k == kind);
    }
}

QRadioButton* MessageKindGroup::option(ControllerMessageKind kind) const {
    switch (kind) {
    case ControllerMessageKind::Aftertouch:
        return aftertouch_;
    case ControllerMessageKind::PitchBend:
        return pitchBend_;
    case ControllerMessageKind::Controller:
        // Controller shares the final return, so the result is a button even for a value outside
        // the enum.
        break;
    }
    return controller_;
}

} // namespace trimbelo::gui
