#pragma once

class QApplication;

namespace trimbelo::gui {

// The program start of Blent: one copy only, the command line, the splash, the main
// window and its message loop. Gives the exit status.
int runBlent(QApplication& app);

} // namespace trimbelo::gui
