#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trimbelo {

// The licence, as --version and the About box state it.
inline constexpr std::string_view kCopyrightNotice =
    "Copyright (C) 2026-2027 Trimbelo tools developers";
inline constexpr std::string_view kLicenceNotice =
    "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.";
inline constexpr std::string_view kLicenceShort =
    "Free software under the GNU General Public License, version 3 or later.";

// The version of the build (the project's version).
std::string_view programVersion();

// "PROGRAM VERSION", the copyright line and the licence, each line ended.
std::string versionText(std::string_view program);

enum class InfoRequest { None, Help, Version };

// The first --help or --version among the arguments (without the program name).
InfoRequest findInfoRequest(std::span<const std::string> arguments);

// For the programs with a window, before anything that needs a display: prints the help
// (usage) or the version text on out when the arguments ask for one and gives the exit
// status, else nothing.
std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, std::ostream& out);

} // namespace trimbelo
