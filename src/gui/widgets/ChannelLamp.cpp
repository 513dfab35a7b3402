/*
 * Draws one round lamp from a single flag. setLit() stores the flag and asks for a repaint, and
 * paintEvent() picks the green or grey colours from it. The size is fixed, so a layout cannot
 * stretch the lamp.
 */
#include "widgets/ChannelLamp.h"

#include <QPainter>
#include <QRadialGradient>

namespace trimbelo::gui {

namespace {
constexpr int kLampSize = 10;
} // namespace

ChannelLamp::ChannelLamp(QWidget* parent) : QWidget(parent) {
    setFixedSize(kLampSize, kLampSize);
}

QSize ChannelLamp::sizeHint() const {
    return QSize(kLampSize, kLampSize);
}

void ChannelLamp::setLit(bool lit) {
    // A row that sets all its lamps again causes no repaint where nothing changed.
    if (lit_ != lit) {
        lit_ = lit;
        update();
    }
}

void ChannelLamp::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side: the 1-wide outline centred on 0.5 and 9.5 then stays within 0
    // to 10.
    const QRectF r(0.5, 0.5, kLampSize - 1.0, kLampSize - 1.0);
    // A small highlight up and left, so the lamp reads as round at this size.
    QRadialGradient glow(r.center() - QPointF(1.5, 1.5), kLampSize * 0.6);
    if (lit_) {
        glow.setColorAt(0.0, QColor(170, 255, 170));
        glow.setColorAt(1.0, QColor(0, 170, 0));
    } else {
        glow.setColorAt(0.0, QColor(225, 225, 225));
        glow.setColorAt(1.0, QColor(128, 128, 128));
    }
    p.setBrush(glow);
    p.setPen(QPen(lit_ ? QColor(0, 100, 0) : QColor(90, 90, 90), 1));
    p.drawEllipse(r);
}

} // namespace trimbelo::gui
