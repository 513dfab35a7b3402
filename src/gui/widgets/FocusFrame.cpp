/*
 * Draws a square-cornered frame and leaves the painter's state as it was.
 */
#include "widgets/FocusFrame.h"

#include <QPainter>
#include <QPen>

namespace trimbelo::gui {

void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A 2-wide pen is centred on its line, so one pixel in keeps it inside rect.
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace trimbelo::gui
