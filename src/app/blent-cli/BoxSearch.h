#pragma once

#include "GlobalOptions.h"

#include "device/BoxFinder.h"

#include <iosfwd>

namespace trimbelo {
class Prompter;
}

namespace trimbelo::cli {

// Asks every MIDI output of the chosen MIDI system for the box (find, --find-box); with
// showProgress each port asked is named on err.
FindResult searchForBoxes(const GlobalOptions& options, Prompter& prompter, std::ostream& err,
                          bool showProgress);

} // namespace trimbelo::cli
