#include "common/ProgramInfo.h"

#include <algorithm>
#include <ostream>
#include <vector>

#ifndef TRIMBELO_VERSION
#define TRIMBELO_VERSION "unknown"
#endif

namespace trimbelo {

std::string_view programVersion() {
    return TRIMBELO_VERSION;
}

std::string versionText(std::string_view program) {
    std::string text(program);
    text += ' ';
    text += programVersion();
    text += '\n';
    text += kCopyrightNotice;
    text += '\n';
    text += kLicenceNotice;
    text += '\n';
    return text;
}

InfoRequest findInfoRequest(std::span<const std::string> arguments) {
    const auto it = std::find_if(arguments.begin(), arguments.end(), [](const std::string& a) {
        return a == "--help" || a == "--version";
    });
    if (it == arguments.end()) {
        return InfoRequest::None;
    }
    return *it == "--help" ? InfoRequest::Help : InfoRequest::Version;
}

std::optional<int> answerInfoRequest(int argc, const char* const* argv, std::string_view program,
                                     std::string_view usage, std::ostream& out) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    switch (findInfoRequest(arguments)) {
    case InfoRequest::Help:
        out << usage;
        break;
    case InfoRequest::Version:
        out << versionText(program);
        break;
    case InfoRequest::None:
        return std::nullopt;
    }
    out.flush();
    return 0;
}

} // namespace trimbelo
