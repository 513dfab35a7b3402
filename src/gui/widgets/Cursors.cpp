/*
 * Builds each cursor by painting shapes on a transparent canvas of 32 x 32 logical pixels.
 * drawnCursor() does the common work: it takes a canvas(), runs one draw function over it and
 * wraps the result with a hot spot. Each draw function gets a new painter, so it sets its own pen
 * and brush and need not restore anything.
 */
#include "widgets/Cursors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace trimbelo::gui {

namespace {

constexpr int kCursorSize = 32;

QPixmap canvas() {
    // Without an application object there is no ratio to ask for, so 1.0 stands in.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 2 this is 64 x 64 device pixels, still drawn on as 32 x 32.
    QPixmap pixmap(QSize(kCursorSize, kCursorSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawJackPlug(QPainter& p) {
    // A plug lying diagonally, tip at the top left corner.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(2, 2);
    p.rotate(45);
    const QPen outline(Qt::black, 1);
    p.setPen(outline);
    p.setBrush(QColor(230, 230, 230));
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(3, 4);
    tip.lineTo(-3, 4);
    tip.closeSubpath();
    p.drawPath(tip);
    p.drawRect(QRectF(-2.5, 4, 5, 12)); // shaft
    p.setBrush(Qt::black);
    // Painted after the shaft, because it lies on top of it.
    p.drawRect(QRectF(-2.5, 9, 5, 1.5)); // insulating ring
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(-4.5, 16, 9, 14), 2, 2); // handle
}

void drawCommsPlug(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 20, 20));
    p.setBrush(Qt::black);
    // Five pins on an arc in the upper half of the circle, whose centre is (11, 11).
    const QPointF pins[] = {{6, 10}, {8, 6}, {11, 5}, {14, 6}, {16, 10}};
    for (const auto& pin : pins) {
        p.drawEllipse(pin, 1.3, 1.3);
    }
    // Hourglass beside it: the program is busy.
    p.setBrush(QColor(255, 200, 0));
    // The path passes (24, 23) twice, which makes two triangles that meet in a point.
    QPainterPath glass;
    glass.moveTo(18, 16);
    glass.lineTo(30, 16);
    glass.lineTo(24, 23);
    glass.lineTo(30, 30);
    glass.lineTo(18, 30);
    glass.lineTo(24, 23);
    glass.closeSubpath();
    p.drawPath(glass);
}

void drawPiano(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRect(2 + i * 5, 8, 5, 16));
    }
    p.setBrush(Qt::black);
    // Black keys cover the joints after white keys 0, 1 and 3; the joint after 2 stays bare, as
    // between E and F on a piano. Key 0 spans x = 5 to 8, over the joint at 7.
    for (int i : {0, 1, 3}) {
        p.drawRect(QRect(5 + i * 5, 8, 3, 9));
    }
}

template <typename Draw> QCursor drawnCursor(Draw draw, int hotX, int hotY) {
    QPixmap pixmap = canvas();
    {
        // The inner block ends the painter before the pixmap is handed to the cursor.
        QPainter painter(&pixmap);
        draw(painter);
    }
    return QCursor(pixmap, hotX, hotY);
}

} // namespace

QCursor jackPlugCursor() {
    // The hot spot is the point to which drawJackPlug() moves its origin, where the tip begins.
    return drawnCursor(drawJackPlug, 2, 2);
}

QCursor commsCursor() {
    return drawnCursor(drawCommsPlug, 11, 11);
}

QCursor pianoCursor() {
    return drawnCursor(drawPiano, 12, 16);
}

} // namespace trimbelo::gui
