/*
 * Looks up a command's own flags in the strings the parser stored: a switch by its exact text, a
 * valued flag by its "name=" prefix, searched from the back.
 */
#include "Command.h"

#include <algorithm>

namespace trimbelo::cli {

bool CommandContext::hasFlag(std::string_view name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

std::optional<std::string> CommandContext::flagValue(std::string_view name) const {
    const std::string prefix = std::string(name) + "=";
    for (auto it = flags.rbegin(); it != flags.rend(); ++it) {
        if (it->rfind(prefix, 0) == 0) {
            return it->substr(prefix.size());
        }
    }
    return std::nullopt;
}

} // namespace trimbelo::cli
