/*
 * Builds the two kinds of socket control from a zero-based socket number and its texts. What the
 * user does leaves through signals: the button's inherited pressed and released, and the slider's
 * levelChanged. Whether a socket is lit comes in from outside through setLit(), separately from
 * the control's own position.
 */
#include "play/PlaySockets.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
// Lit as the box's socket lamps: amber on the front panel's navy.
const char* const kLitStyle = "background-color: #ffb000; color: black;";
const char* const kUnlitStyle = "";

// The name on two lines ("Switched" over "socket 1"), so that eight fit across.
QString twoLines(QString name) {
    // Only the first space is replaced, so "Switched socket 1" keeps "socket 1" together. A name
    // with no space, or starting with one, stays as it is.
    const int space = name.indexOf(' ');
    if (space > 0) {
        name[space] = '\n';
    }
    return name;
}
} // namespace

SwitchedSocketButton::SwitchedSocketButton(int socket, const PlaySocketText& text, QWidget* parent)
    : QPushButton(parent) {
    // Object names count from 1: socket 0 is playSocket1.
    setObjectName(QStringLiteral("playSocket%1").arg(socket + 1));
    const QString key = fillText(texts::kPlaySocketKey, {QString::number(socket + 1)});
    setText(twoLines(text.name) + "\n" + key);
    setToolTip(text.description);
    setAccessibleName(text.name);
    setAccessibleDescription(text.description);
    setMinimumSize(96, 64);
    // The keys 1-8 play the sockets; the focus stays with the window.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void SwitchedSocketButton::setLit(bool lit) {
    // Setting a style sheet makes Qt work the style out again, so a repeated call with the same
    // state is skipped.
    if (lit != lit_) {
        lit_ = lit;
        setStyleSheet(lit ? kLitStyle : kUnlitStyle);
    }
}

ProportionalSocketSlider::ProportionalSocketSlider(int socket, const PlaySocketText& text,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("playSocket%1").arg(socket + 1));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(6);
    name_ = new QLabel(twoLines(text.name), this);
    name_->setObjectName("socketName");
    name_->setAlignment(Qt::AlignHCenter);
    name_->setToolTip(text.description);
    name_->setAutoFillBackground(true);
    slider_ = new QSlider(Qt::Vertical, this);
    slider_->setObjectName("socketSlider");
    slider_->setRange(0, 127);
    // Eight page steps cross the range from 0: the last one, 112 + 16, is held at 127.
    slider_->setPageStep(16);
    slider_->setTickPosition(QSlider::TicksBothSides);
    slider_->setTickInterval(16);
    slider_->setMinimumHeight(140);
    slider_->setAccessibleName(text.name);
    slider_->setAccessibleDescription(text.description);
    // Matches the slider's initial value, for which no valueChanged is emitted.
    level_ = new QLabel(QStringLiteral("0"), this);
    level_->setObjectName("socketLevel");
    level_->setAlignment(Qt::AlignHCenter);
    level_->setMinimumHeight(level_->fontMetrics().height() + 4);
    layout->addWidget(name_);
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    centre->addWidget(slider_);
    centre->addStretch(1);
    layout->addLayout(centre, 1);
    layout->addSpacing(4);
    layout->addWidget(level_);
    // Emitted for mouse, wheel, keys and setValue() alike, so a level set by code is passed on as
    // well.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        level_->setText(QString::number(v));
        Q_EMIT levelChanged(v);
    });
}

void ProportionalSocketSlider::setLit(bool lit) {
    if (lit != lit_) {
        lit_ = lit;
        // Only the name label is coloured; a style sheet on the whole widget would also reach the
        // slider and the level.
        name_->setStyleSheet(lit ? kLitStyle : kUnlitStyle);
    }
}

} // namespace trimbelo::gui
