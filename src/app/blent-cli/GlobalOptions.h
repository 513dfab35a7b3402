#pragma once

#include <optional>
#include <string>

namespace trimbelo::cli {

// The options that come before the command (and may also follow it).
struct GlobalOptions {
    std::optional<std::string> inDevice;   // --in: name, index or unique part of a name
    std::optional<std::string> outDevice;  // --out
    std::optional<std::string> virtualBox; // --virtual-box CARDFILE
    std::optional<std::string> midiApi;    // --midi-api: "alsa" or "jack"
    bool yes = false;                      // --yes: answer Yes to every confirmation
    bool force = false;                    // --force: commands may replace FILE
    bool findBox = false;                  // --find-box: the one box that answers
    bool trace = false;                    // --trace: every message to the box on stderr
};

} // namespace trimbelo::cli
