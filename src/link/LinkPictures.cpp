/*
 * Paints the link's pictures and the icon with plain painter calls, with no image files. A picture
 * is built from back to front: background, cable, the two sockets over the cable's ends, then the
 * pulse when the link runs. The same socket drawing serves the icon, scaled to each size.
 * Coordinates are those of the 220 by 96 picture; the pixel ratio only changes how many pixels lie
 * behind them.
 */
#include "LinkPictures.h"

#include "LinkAnimation.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace trimbelo::link {

namespace {

constexpr qreal kSocketRadius = 30;
const QPointF kInSocket{44, 48};
const QPointF kOutSocket{176, 48};

// A five-pin MIDI socket seen from the front: the shell, the pins on their half circle
// and the key notch at the bottom.
void drawSocket(QPainter& p, QPointF centre, const QColor& shell) {
    p.setPen(QPen(shell.darker(160), 2));
    QRadialGradient body(centre - QPointF(8, 8), kSocketRadius * 1.4);
    body.setColorAt(0, shell.lighter(130));
    body.setColorAt(1, shell.darker(115));
    p.setBrush(body);
    p.drawEllipse(centre, kSocketRadius, kSocketRadius);
    p.setBrush(QColor(40, 40, 46));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, kSocketRadius - 7, kSocketRadius - 7);
    p.setBrush(QColor(225, 210, 150));
    const qreal pinRadius = kSocketRadius - 14;
    for (int i = 0; i < 5; ++i) {
        // The minus signs run the pins from left (i = 0) over the top (i = 2) to the right (i =
        // 4); the 3 added to y moves the whole arc down a little.
        const qreal angle = std::numbers::pi * (i / 4.0); // 0 to 180 degrees, top half
        const QPointF pin(centre.x() - pinRadius * std::cos(angle),
                          centre.y() - pinRadius * std::sin(angle) + 3);
        p.drawEllipse(pin, 2.6, 2.6);
    }
    p.setBrush(shell.darker(115));
    p.drawRect(QRectF(centre.x() - 3.5, centre.y() + kSocketRadius - 9, 7, 5));
}

// The ends lie 2 units inside the shells' edges, at x 72 and 148, so the sockets drawn afterwards
// hide them. The sag sets the control points, not the lowest point: with 34 the middle of the
// curve hangs 25.5 below the sockets' centres.
QPainterPath cablePath(bool taut) {
    QPainterPath cable(kInSocket + QPointF(kSocketRadius - 2, 0));
    const qreal sag = taut ? 10 : 34;
    cable.cubicTo(QPointF(95, 48 + sag), QPointF(125, 48 + sag),
                  kOutSocket - QPointF(kSocketRadius - 2, 0));
    return cable;
}

void drawFrame(QPainter& p, int index) {
    const bool running = index != LinkAnimation::kIdlePicture;
    QLinearGradient back(0, 0, 0, kPictureSize.height());
    back.setColorAt(0, running ? QColor(236, 244, 250) : QColor(240, 240, 240));
    back.setColorAt(1, running ? QColor(206, 222, 236) : QColor(214, 214, 214));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0.5, 0.5, kPictureSize.width() - 1, kPictureSize.height() - 1), 8, 8);

    const QPainterPath cable = cablePath(running);
    const QColor wire = running ? QColor(40, 110, 190) : QColor(150, 150, 150);
    p.setBrush(Qt::NoBrush);
    // The cable is stroked twice: the 4 wide stroke over the 7 wide darker one leaves an edge of
    // 1.5 on each side.
    p.setPen(QPen(wire.darker(140), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);
    p.setPen(QPen(wire, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(cable);

    drawSocket(p, kInSocket, running ? QColor(70, 160, 90) : QColor(160, 160, 160));
    drawSocket(p, kOutSocket, running ? QColor(60, 120, 200) : QColor(160, 160, 160));
    if (!running) {
        return;
    }
    // The pulse: a bright head and two fading dots behind it, a fifth of the way further
    // along the cable in each frame.
    const qreal head = 0.1 + 0.8 * (index - 1) / (LinkAnimation::kFrames - 1);
    p.setPen(Qt::NoPen);
    // Counts down so that the bright head is painted last, on top of its trail.
    for (int trail = 2; trail >= 0; --trail) {
        const qreal at = head - 0.07 * trail;
        // In frame 1 the last dot would be at 0.1 - 0.14 = -0.04, before the cable's start, and
        // pointAtPercent takes only 0 to 1.
        if (at < 0) {
            continue;
        }
        QColor glow(255, 200, 40);
        glow.setAlphaF(1.0 - 0.3 * trail);
        p.setBrush(glow);
        const qreal radius = 6.0 - trail;
        p.drawEllipse(cable.pointAtPercent(at), radius, radius);
    }
}

} // namespace

QPixmap linkPicture(int index, qreal devicePixelRatio) {
    if (index < 0 || index >= LinkAnimation::kPictures) {
        index = LinkAnimation::kIdlePicture;
    }
    // At ratio 2 the pixmap has 440 by 192 pixels. The ratio is set before the painter starts, so
    // drawing still uses 220 by 96.
    QPixmap pixmap(kPictureSize * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawFrame(p, index);
    return pixmap;
}

QIcon linkIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The socket needs 64 units, its diameter and 2 on each side for the outline; a side of 32
        // gives scale 0.5.
        const qreal scale = side / (2 * kSocketRadius + 4);
        p.scale(scale, scale);
        drawSocket(p, QPointF(kSocketRadius + 2, kSocketRadius + 2), QColor(60, 120, 200));
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace trimbelo::link
