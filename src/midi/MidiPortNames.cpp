/*
 * Compares port names as text: whether two mean the same device once the ALSA address is dropped,
 * and whether a port belongs to our own client.
 */
#include "MidiPortNames.h"

#include <cctype>

namespace trimbelo::midi {

namespace {
bool allDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (const char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}
} // namespace

// Only a last word of digits, colon, digits is cut: "Synth Port 1 20:0" gives "Synth Port 1",
// while "Synth 2" has no colon there and stays whole.
std::string_view withoutAlsaAddress(std::string_view name) {
    const std::size_t space = name.rfind(' ');
    if (space == std::string_view::npos) {
        return name;
    }
    const std::string_view address = name.substr(space + 1);
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || !allDigits(address.substr(0, colon)) ||
        !allDigits(address.substr(colon + 1))) {
        return name;
    }
    return name.substr(0, space);
}

bool sameDevice(std::string_view a, std::string_view b) {
    return withoutAlsaAddress(a) == withoutAlsaAddress(b);
}

bool isOwnPort(std::string_view portName, std::string_view clientName) {
    if (clientName.empty() || portName.substr(0, clientName.size()) != clientName) {
        return false;
    }
    const std::string_view rest = portName.substr(clientName.size());
    if (!rest.empty() && rest.front() == ':') {
        return true;
    }
    // JACK may add a number to a client name already taken. For the client "abc", "abc:in" and
    // "abc-01:in" are ours, but "abc-x:in" and "abcd:in" are not.
    const std::size_t colon = rest.find(':');
    return rest.size() > 1 && rest.front() == '-' && colon != std::string_view::npos &&
           allDigits(rest.substr(1, colon - 1));
}

} // namespace trimbelo::midi
