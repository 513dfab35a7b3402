#pragma once

class QApplication;

namespace trimbelo::link {

// The program: test mode from the command line, the single copy, the stored choices, the
// window until it closes, the choices stored again. Gives the exit status.
int runConduo(QApplication& app);

// Conduo's JACK clients on PipeWire: every message passes unchanged, and the graph's cycle
// is never held. First thing in main, before any thread starts.
void askForConduoClientProps();

} // namespace trimbelo::link
