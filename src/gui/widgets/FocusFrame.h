#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPainterPath;

namespace trimbelo::gui {

// The keyboard focus frame of our own drawn controls: a two-pixel line just inside rect,
// in a colour that stands out on what the control draws.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour);
// The same line along a shape of any outline (a key partly covered by others).
void drawFocusFrame(QPainter& painter, const QPainterPath& outline, const QColor& colour);

} // namespace trimbelo::gui
