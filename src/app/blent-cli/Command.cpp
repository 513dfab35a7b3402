#include "Command.h"

#include <algorithm>

namespace trimbelo::cli {

bool CommandContext::hasFlag(std::string_view name) const {
    return std::find(flags.begin(), flags.end(), name) != flags.end();
}

} // namespace trimbelo::cli
