// Starts the JACK port watcher, as Blent and Conduo do, and ends the program while the
// watcher may be inside libjack: the tests preload a shim that makes libjack hang there.

#include "PortWatcher.h"

#include <chrono>
#include <thread>

int main() {
    using namespace trimbelo::midi;
    auto watcher = PortWatcher::create(MidiApi::Jack, [](const PortSnapshot&) {});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    watcher.reset(); // as at Exit
    return 0;
}
