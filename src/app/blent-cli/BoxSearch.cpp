#include "BoxSearch.h"

#include "BoxSession.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "device/Clock.h"

#include <ostream>

#if TRIMBELO_HAVE_MIDI_PORTS
#include "BoxFinderPorts.h"
#include "MidiPorts.h"
#include "SettingsQt.h"
#endif

namespace trimbelo::cli {

#if !TRIMBELO_HAVE_MIDI_PORTS
FindResult searchForBoxes(const GlobalOptions&, Prompter&, std::ostream& err, bool) {
    err << trimbelo::texts::kNoMidiPortsBuilt << '\n';
    return {};
}
#else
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
    if (lineOpen) {
        err << '\n';
    }
    return result;
}
#endif

} // namespace trimbelo::cli
