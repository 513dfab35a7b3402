#pragma once

// The tool's own texts (the program's messages come from common/Texts.h). They are not
// translated: scripts read them.

#include <string_view>

namespace trimbelo::cli::clitexts {

inline constexpr std::string_view kNoTerminalAnswer =
    "No terminal to answer on: taken as No (give --yes to answer Yes).";
inline constexpr std::string_view kPressEnter = "Press Enter to go on. ";
inline constexpr std::string_view kFileExists = "%s already exists; give --force to replace it.";
inline constexpr std::string_view kStandardInputName = "-";

inline constexpr std::string_view kNoMidiDevice =
    "No MIDI device: give --in and --out, or --virtual-box.";
inline constexpr std::string_view kNoSuchInput =
    "No MIDI input device matches \"%s\" (see 'blent-cli ports').";
inline constexpr std::string_view kNoSuchOutput =
    "No MIDI output device matches \"%s\" (see 'blent-cli ports').";

} // namespace trimbelo::cli::clitexts
