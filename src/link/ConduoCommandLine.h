#pragma once

#include <QStringList>

#include <string_view>

namespace trimbelo::link {

// Test mode: the whole command line is "/test", exactly as written (arguments after the
// program name).
// What "conduo --help" prints.
inline constexpr std::string_view kConduoUsage =
    "Usage: conduo [/test]\n"
    "Conduo links a MIDI input device to a MIDI output device: while the link runs,\n"
    "every message that arrives on the input is sent on to the output unchanged.\n"
    "\n"
    "  /test      the whole command line: also offer the test facility, which asks\n"
    "             the Trimbelo for its firmware version and card size on a third\n"
    "             MIDI output\n"
    "  --help     this text\n"
    "  --version  the version and the licence\n";

bool isTestMode(const QStringList& arguments);

} // namespace trimbelo::link
