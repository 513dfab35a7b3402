#pragma once

#include <QCursor>

namespace trimbelo::gui {

// The program's own cursors, drawn in code for the screen's pixel ratio.
// Over the socket buttons: a jack plug whose tip is the hot spot.
QCursor jackPlugCursor();
// While the program talks to the box: a MIDI plug with an hourglass.
QCursor commsCursor();
// While a MIDI device is switched: a small keyboard.
QCursor pianoCursor();

} // namespace trimbelo::gui
