/*
 * Shows a VelocityControlGroup as a check box and a row of numbered buttons. After forwardTo(), a
 * click changes the model first and then runs refresh, where the caller can pass the model's new
 * state back through show().
 */
#include "widgets/SocketVelocityGroup.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

SocketVelocityGroup::SocketVelocityGroup(QWidget* parent)
    : QGroupBox(ui(texts::kVelocityGroup), parent) {
    setObjectName("socketVelocityGroup");
    auto* layout = new QVBoxLayout(this);
    controlled_ = new QCheckBox(ui(texts::kControlFromProportionalSocket), this);
    controlled_->setObjectName("velocityControlBox");
    layout->addWidget(controlled_);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    layout->addLayout(row);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // As wide as the channel buttons, so the two rows of numbers look alike.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("16")) + 12;
    for (int n = 1; n <= kProportionalSocketButtons; ++n) {
        auto* b = new QPushButton(QString::number(n), this);
        b->setObjectName(QStringLiteral("socketButton%1").arg(n));
        b->setCheckable(true);
        b->setFixedWidth(width);
        b->setAccessibleName(fillText(texts::kProportionalSocket, {QString::number(n)}));
        // The id is the number on the button, so idClicked delivers it unchanged, while buttons_
        // counts from 0: button 3 has id 3 and sits in buttons_[2].
        group_->addButton(b, n);
        row->addWidget(b);
        buttons_[static_cast<std::size_t>(n - 1)] = b;
    }
    row->addStretch(1);
    // clicked and idClicked come from clicks, not from setChecked(), so show() needs no signal
    // blocker.
    connect(controlled_, &QCheckBox::clicked, this, &SocketVelocityGroup::controlledChanged);
    connect(group_, &QButtonGroup::idClicked, this, &SocketVelocityGroup::socketPressed);
}

QPushButton* SocketVelocityGroup::socketButton(int buttonNumber) const {
    if (buttonNumber < 1 || buttonNumber > kProportionalSocketButtons) {
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(buttonNumber - 1)];
}

void SocketVelocityGroup::show(const VelocityControlGroup& velocity) {
    controlled_->setChecked(velocity.velocityControlled());
    // A foreign record may name a socket without a button: then none is pressed.
    group_->setExclusive(false);
    for (int n = 1; n <= kProportionalSocketButtons; ++n) {
        buttons_[static_cast<std::size_t>(n - 1)]->setChecked(velocity.socketButtonPressed(n));
    }
    // An exclusive group refuses to uncheck its pressed button, hence the pause during the loop.
    // From here on a click releases the previous button again.
    group_->setExclusive(true);
}

void SocketVelocityGroup::forwardTo(VelocityControlGroup& velocity, std::function<void()> refresh) {
    // velocity is held by reference and must outlive this widget's use of it; refresh is copied
    // into both connections. Each call adds another pair of connections, so calling twice would
    // handle every click twice.
    connect(this, &SocketVelocityGroup::controlledChanged, this, [&velocity, refresh](bool on) {
        velocity.setVelocityControlled(on);
        refresh();
    });
    connect(this, &SocketVelocityGroup::socketPressed, this, [&velocity, refresh](int n) {
        velocity.pressSocketButton(n);
        refresh();
    });
}

} // namespace trimbelo::gui
