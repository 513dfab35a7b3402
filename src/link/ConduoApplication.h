#pragma once

class QApplication;

namespace trimbelo::link {

// The program: test mode from the command line, the single copy, the stored choices, the
// window until it closes, the choices stored again. Gives the exit status.
int runConduo(QApplication& app);

} // namespace trimbelo::link
