#pragma once

#if TRIMBELO_HAVE_BUILTIN_SYNTH

#include "DeferredSynth.h"

#include "common/Prompter.h"
#include "settings/SettingsStore.h"

namespace trimbelo::midi {
class MidiPorts;
}

namespace trimbelo::gui {

class MainWindow;

// The built-in synthesiser's start at program start, after the window: its held start is
// let go once the main window is set up, and how it ended comes back to the window's
// thread. Where it cannot sound, a first start goes on with no audition output (as when it
// was tried before the window), and a stored choice of it says why.
class SynthStartUp {
public:
    SynthStartUp(audio::DeferredSynth& synth, MainWindow& window, const midi::MidiPorts& ports,
                 const SettingsStore& settings, Prompter& prompter);
    // Waits for the worker, which calls back into this.
    ~SynthStartUp();
    SynthStartUp(const SynthStartUp&) = delete;
    SynthStartUp& operator=(const SynthStartUp&) = delete;

private:
    void failed();

    audio::DeferredSynth& synth_;
    MainWindow& window_;
    const midi::MidiPorts& ports_;
    const SettingsStore& settings_;
    Prompter& prompter_;
    // Whether a choice was stored when the program started (stored again only at exit).
    bool firstStart_;
};

} // namespace trimbelo::gui

#endif
