#include "commands/CommandList.h"

#include "BoxSession.h"
#include "common/Texts.h"
#if TRIMBELO_HAVE_MIDI_PORTS
#include "MidiPorts.h"
#include "SettingsQt.h"
#endif

#include <ostream>
#include <string>
#include <vector>

namespace trimbelo::cli {

namespace {

#if TRIMBELO_HAVE_MIDI_PORTS
void printList(std::ostream& out, const char* heading, const std::vector<std::string>& names) {
    out << heading << '\n';
    for (std::size_t i = 0; i < names.size(); ++i) {
        out << i << '\t' << names[i] << '\n';
    }
}
#endif

int runPorts(CommandContext& context) {
#if !TRIMBELO_HAVE_MIDI_PORTS
    context.err << texts::kNoMidiPortsBuilt << '\n';
    return kExitFailure;
#else
    QtSettingsStore settings;
    midi::MidiPorts ports(settings, context.prompter, midiPortOptions(context.options));
    ports.initPorts();
    ports.buildDeviceMenus();
    printList(context.out, "Inputs:", ports.devices().inputs);
    printList(context.out, "Outputs:", ports.devices().outputs);
    return kExitSuccess;
#endif
}

} // namespace

const Command& portsCommand() {
    static const Command command{
        .name = "ports",
        .arguments = "",
        .summary = "List the MIDI devices",
        .details = "Prints 'Inputs:' and then one line INDEX<TAB>NAME for each input, then\n"
                   "'Outputs:' and the outputs in the same way. The MIDI system's ports come\n"
                   "first, in its own order, then the built-in \"Virtual Trimbelo\" (whose\n"
                   "card is kept in the user's data folder). --in and --out take a NAME, an\n"
                   "INDEX, or a part of a name that only one device of the list holds.\n",
        .flags = {},
        .minArguments = 0,
        .maxArguments = 0,
        .run = runPorts,
    };
    return command;
}

} // namespace trimbelo::cli
