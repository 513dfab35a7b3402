#pragma once

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace trimbelo::gui {

// Blent's command line: "-debuginfo" exactly, "--midi-api alsa|jack", and one file to
// open after set-up. Everything else is collected to be reported and ignored.
struct CommandLine {
    bool debugInfo = false;
    std::string midiApi; // "" for the stored or default one
    std::string fileToOpen;
    std::vector<std::string> unknown;
};

// What "blent --help" prints.
inline constexpr std::string_view kBlentUsage =
    "Usage: blent [OPTIONS] [FILE]\n"
    "Blent, the Trimbelo Configuration Builder: sets up the sensor sockets of the\n"
    "Trimbelo MIDI box and reads and writes its memory card. Opens FILE (a .VRZ\n"
    "configuration) once the window is up.\n"
    "\n"
    "  -debuginfo            add \"(DEBUG Enabled)\" to the About box and show the MIDI\n"
    "                        system's reason when the audition device cannot open\n"
    "  --midi-api alsa|jack  the MIDI system for this run (default: the stored\n"
    "                        choice, else ALSA, else JACK)\n"
    "  --help                this text\n"
    "  --version             the version and the licence\n"
    "Any other argument is reported and ignored.\n";

// arguments: without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace trimbelo::gui
