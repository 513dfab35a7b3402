#pragma once

#include <QStringList>

#include <string>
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

// arguments: without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace trimbelo::gui
