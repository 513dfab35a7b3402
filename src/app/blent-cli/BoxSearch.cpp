/*
 * Finds boxes in two steps: ordinary MIDI ports are initialised just to learn which MIDI system
 * the options lead to, then a finder asks the ports of that system. The finder reports each port
 * through a callback, which redraws one line on err.
 */
#include "BoxSearch.h"

#include "BoxFinderPorts.h"
#include "BoxSession.h"
#include "MidiPorts.h"
#include "SettingsQt.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "device/Clock.h"

#include <ostream>

namespace trimbelo::cli {

FindResult searchForBoxes(const GlobalOptions& options, Prompter& prompter, std::ostream& err,
                          bool showProgress) {
    midi::MidiApi api = midi::MidiApi::Alsa;
    {
        // The MIDI system the other commands would use.
        QtSettingsStore settings;
        midi::MidiPorts ports(settings, prompter, midiPortOptions(options));
        ports.initPorts();
        api = ports.api();
    }
    midi::BoxFinderPorts finderPorts(api, kMidiClientName);
    SteadyClock clock;
    BoxFinder finder(finderPorts, clock);
    bool lineOpen = false;
    FindResult result = finder.find([&](int n, int m, const std::string& name) {
        if (showProgress) {
            err << "\r\033[K" << formatText(trimbelo::texts::kFindingBox, name, n, m);
            err.flush();
            lineOpen = true;
        }
    });
    // Progress text carries no newline of its own; lineOpen stays false when nothing was shown,
    // and then no blank line appears.
    if (lineOpen) {
        err << '\n';
    }
    return result;
}

} // namespace trimbelo::cli
