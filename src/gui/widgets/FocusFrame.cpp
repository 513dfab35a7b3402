#include "widgets/FocusFrame.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace trimbelo::gui {

namespace {
template <typename Draw> void withFocusPen(QPainter& painter, const QColor& colour, Draw draw) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    draw();
    painter.restore();
}
} // namespace

void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    withFocusPen(painter, colour, [&] { painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1)); });
}

void drawFocusFrame(QPainter& painter, const QPainterPath& outline, const QColor& colour) {
    withFocusPen(painter, colour, [&] { painter.drawPath(outline); });
}

} // namespace trimbelo::gui
