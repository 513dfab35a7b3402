#include "play/PlaySockets.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace trimbelo::gui {

namespace {
// Lit as the box's socket lamps: amber on the front panel's navy.
const char* const kLitStyle = "background-color: #ffb000; color: black;";
const char* const kUnlitStyle = "";
} // namespace

SwitchedSocketButton::SwitchedSocketButton(int socket, const PlaySocketText& text, QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("playSocket%1").arg(socket + 1));
    const QString key = fillText(texts::kPlaySocketKey, {QString::number(socket + 1)});
    setText(text.name + "\n" + key);
    setToolTip(text.description);
    setAccessibleName(text.name);
    setAccessibleDescription(text.description);
    setMinimumSize(96, 56);
    // The keys 1-8 play the sockets; the focus stays with the window.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void SwitchedSocketButton::setLit(bool lit) {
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
    name_ = new QLabel(text.name, this);
    name_->setObjectName("socketName");
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignHCenter);
    name_->setToolTip(text.description);
    name_->setAutoFillBackground(true);
    slider_ = new QSlider(Qt::Vertical, this);
    slider_->setObjectName("socketSlider");
    slider_->setRange(0, 127);
    slider_->setPageStep(16);
    slider_->setTickPosition(QSlider::TicksBothSides);
    slider_->setTickInterval(16);
    slider_->setMinimumHeight(140);
    slider_->setAccessibleName(text.name);
    slider_->setAccessibleDescription(text.description);
    level_ = new QLabel(QStringLiteral("0"), this);
    level_->setObjectName("socketLevel");
    level_->setAlignment(Qt::AlignHCenter);
    layout->addWidget(name_);
    layout->addWidget(slider_, 1, Qt::AlignHCenter);
    layout->addWidget(level_);
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        level_->setText(QString::number(v));
        Q_EMIT levelChanged(v);
    });
}

void ProportionalSocketSlider::setLit(bool lit) {
    if (lit != lit_) {
        lit_ = lit;
        name_->setStyleSheet(lit ? kLitStyle : kUnlitStyle);
    }
}

} // namespace trimbelo::gui
