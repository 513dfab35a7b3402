/*
 * Builds a grid of channel buttons over lamps and keeps both in step with the model. Channels
 * count from 0 in the arrays, the button group's ids and clicked(), while labels, object names and
 * buttonPressed() count from 1. State set by the program goes through setCurrent() and setLamp(),
 * which emit neither signal; a user's click arrives through the group's idClicked and is reported
 * by both. The mode, fixed at construction, decides whether the buttons exclude one another or
 * follow their lamps.
 */
#include "widgets/ChannelButtonRow.h"

#include "common/Texts.h"
#include "shared/UiText.h"
#include "widgets/ChannelLamp.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace trimbelo::gui {

ChannelButtonRow::ChannelButtonRow(Mode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    setObjectName("channelButtons");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    auto* channelLabel = new QLabel(ui(texts::kChannelLabel), this);
    channelLabel->setObjectName("channelLabel");
    auto* inUseLabel = new QLabel(ui(texts::kInUseLabel), this);
    inUseLabel->setObjectName("inUseLabel");
    grid->addWidget(channelLabel, 0, 0);
    grid->addWidget(inUseLabel, 1, 0);
    grid->setColumnMinimumWidth(0, 0);

    group_ = new QButtonGroup(this);
    // An exclusive group releases the old button when another goes down; in the toggle mode each
    // button must move alone.
    group_->setExclusive(mode == Mode::OneChannel);
    // Buttons a little wider than "16" in the dialog font, all the same size.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("16")) + 12;
    for (int c = 0; c < kChannelButtonCount; ++c) {
        auto* b = new QPushButton(QString::number(c + 1), this);
        b->setObjectName(QStringLiteral("channelButton%1").arg(c + 1));
        b->setCheckable(true);
        b->setFixedWidth(width);
        b->setFocusPolicy(Qt::TabFocus);
        b->setAccessibleName(ui(texts::kChannelLabel) + QLatin1Char(' ') + b->text());
        // The group id is the channel itself, so idClicked hands it straight to the handler below.
        group_->addButton(b, c);
        // Column 0 holds the two labels, so channel c sits in column c + 1.
        grid->addWidget(b, 0, c + 1);
        auto* lamp = new ChannelLamp(this);
        lamp->setObjectName(QStringLiteral("channelLamp%1").arg(c + 1));
        grid->addWidget(lamp, 1, c + 1, Qt::AlignHCenter);
        buttons_[static_cast<std::size_t>(c)] = b;
        lamps_[static_cast<std::size_t>(c)] = lamp;
    }
    // The empty column after the last button takes the spare width and keeps the buttons together
    // on the left.
    grid->setColumnStretch(kChannelButtonCount + 1, 1);
    // New lamps are dark already; this call gives each one its accessible name and tooltip.
    lampsOff();
    // Qt has already updated the button when this runs; the lamp keeps its state until setLamp()
    // is called.
    connect(group_, &QButtonGroup::idClicked, this, [this](int c) {
        Q_EMIT clicked(c);
        Q_EMIT buttonPressed(c + 1);
    });
}

void ChannelButtonRow::show(const ChannelButtons& buttons) {
    if (mode_ == Mode::OneChannel) {
        setCurrent(buttons.current());
    }
    for (int c = 0; c < kChannelButtonCount; ++c) {
        setLamp(c, buttons.lit(c));
    }
}

void ChannelButtonRow::setCurrent(int channel) {
    if (mode_ == Mode::Toggle) {
        return;
    }
    // A channel outside the row gives null and leaves the current button as it is.
    if (QPushButton* b = button(channel)) {
        b->setChecked(true);
    }
}

void ChannelButtonRow::setLamp(int channel, bool lit) {
    if (ChannelLamp* l = lamp(channel)) {
        l->setLit(lit);
        // The lamp's state is in its name: a screen reader cannot see the green.
        const QString said =
            fillText(lit ? texts::kLampInUse : texts::kLampFree, {QString::number(channel + 1)});
        l->setAccessibleName(said);
        l->setToolTip(said);
    }
    if (mode_ == Mode::Toggle) {
        if (QPushButton* b = button(channel)) {
            // The button follows its lamp without emitting toggled(), so a listener on it does not
            // take this for a user's change.
            const QSignalBlocker block(b);
            b->setChecked(lit);
        }
    }
}

void ChannelButtonRow::lampsOff() {
    for (int c = 0; c < kChannelButtonCount; ++c) {
        setLamp(c, false);
    }
}

QPushButton* ChannelButtonRow::button(int channel) const {
    // The check must precede the cast: -1 as a size_t would index far outside the array.
    if (channel < 0 || channel >= kChannelButtonCount) {
        return nullptr;
    }
    return buttons_[static_cast<std::size_t>(channel)];
}

ChannelLamp* ChannelButtonRow::lamp(int channel) const {
    if (channel < 0 || channel >= kChannelButtonCount) {
        return nullptr;
    }
    return lamps_[static_cast<std::size_t>(channel)];
}

} // namespace trimbelo::gui
