#include "PipeWireProps.h"

#include <cstdlib>

namespace trimbelo::midi {

std::string withPipeWireProps(std::string_view given, std::string_view ours) {
    const std::size_t first = given.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) {
        return "{ " + std::string(ours) + " }";
    }
    given.remove_prefix(first);
    // PipeWire reads an object, or its keys without the braces.
    if (given.front() == '{') {
        return "{ " + std::string(ours) + " " + std::string(given.substr(1));
    }
    return "{ " + std::string(ours) + " " + std::string(given) + " }";
}

void addPipeWireProps(std::string_view ours) {
    const char* given = std::getenv("PIPEWIRE_PROPS");
    const std::string props = withPipeWireProps(given != nullptr ? given : "", ours);
    ::setenv("PIPEWIRE_PROPS", props.c_str(), 1);
}

} // namespace trimbelo::midi
