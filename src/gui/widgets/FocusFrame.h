#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace trimbelo::gui {

// The keyboard focus frame of our own drawn controls: a two-pixel line just inside rect,
// in a colour that stands out on what the control draws.
void drawFocusFrame(QPainter& painter, const QRect& rect, const QColor& colour);

} // namespace trimbelo::gui
