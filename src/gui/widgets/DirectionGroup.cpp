/*
 * Shows the trigger direction as two radio buttons and turns clicks into chosen(). The program
 * sets the pair through show(), which changes the checked state alone. A handler of chosen() may
 * therefore call show() without starting a loop.
 */
#include "widgets/DirectionGroup.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace trimbelo::gui {

DirectionGroup::DirectionGroup(QWidget* parent) : QWidget(parent) {
    setObjectName("directionGroup");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rising_ = new QRadioButton(ui(texts::kRising), this);
    rising_->setObjectName("risingButton");
    falling_ = new QRadioButton(ui(texts::kFalling), this);
    falling_->setObjectName("fallingButton");
    layout->addWidget(rising_);
    layout->addWidget(falling_);
    layout->addStretch(1);
    // clicked, not toggled: show() must not report, and a click on the option already
    // chosen is a choice too.
    connect(rising_, &QRadioButton::clicked, this,
            [this] { Q_EMIT chosen(TriggerDirection::Rising); });
    connect(falling_, &QRadioButton::clicked, this,
            [this] { Q_EMIT chosen(TriggerDirection::Falling); });
}

void DirectionGroup::show(TriggerDirection direction) {
    // Qt ignores unchecking the button that is on in an exclusive pair. Going from Rising to
    // Falling, this line has no effect and the next one switches both.
    rising_->setChecked(direction == TriggerDirection::Rising);
    falling_->setChecked(direction == TriggerDirection::Falling);
}

} // namespace trimbelo::gui
