/*
 * Runs the Play window on the given sink, or on a NoMidiSink without one, but only if its start()
 * succeeds.
 */
#include "play/PlayConfiguration.h"

#include "audition/MidiSink.h"
#include "play/PlayWindow.h"

namespace trimbelo::gui {

void playConfiguration(ConfigurationDocument& doc, MidiSink* auditionSink, Prompter& prompter,
                       QWidget* parent, const std::function<int(QDialog&)>& runDialog) {
    // Declared before the window, which may refer to it, so it is destroyed later.
    NoMidiSink noDevice;
    PlayWindow window(doc, auditionSink != nullptr ? *auditionSink : noDevice, prompter, parent);
    if (!window.start()) {
        return;
    }
    if (runDialog) {
        runDialog(window);
    } else {
        window.exec();
    }
}

} // namespace trimbelo::gui
