#pragma once

#include <functional>

class QWidget;

namespace trimbelo::gui {

// Runs task once, in the turn after the widget's first paint and before anything that the
// paint itself queues: for what the window does not need before it is on the screen.
void afterFirstPaint(QWidget& widget, std::function<void()> task);

} // namespace trimbelo::gui
