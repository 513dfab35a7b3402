#include "MidiPortNames.h"

#include <cctype>
#include <optional>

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

namespace {
// name's client part (before the first ':'), or nothing when name has none.
std::optional<std::string_view> clientOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    return name.substr(0, colon);
}
} // namespace

bool isOwnPort(std::string_view portName, std::string_view clientName) {
    const auto client = clientOf(portName);
    if (clientName.empty() || !client || client->substr(0, clientName.size()) != clientName) {
        return false;
    }
    const std::string_view rest = client->substr(clientName.size());
    return rest.empty() || (rest.front() == '-' && allDigits(rest.substr(1)));
}

std::string_view clientBaseName(std::string_view clientName) {
    const std::size_t dash = clientName.rfind('-');
    if (dash == std::string_view::npos || dash == 0 || !allDigits(clientName.substr(dash + 1))) {
        return clientName;
    }
    return clientName.substr(0, dash);
}

bool sameClientPort(std::string_view a, std::string_view b, bool alikeNumbered) {
    a = withoutAlsaAddress(a);
    b = withoutAlsaAddress(b);
    const auto clientA = clientOf(a);
    const auto clientB = clientOf(b);
    if (!clientA || !clientB || a.substr(clientA->size()) != b.substr(clientB->size())) {
        return false;
    }
    const std::string_view baseA = clientBaseName(*clientA);
    const std::string_view baseB = clientBaseName(*clientB);
    const bool numberedA = baseA.size() != clientA->size();
    const bool numberedB = baseB.size() != clientB->size();
    return baseA == baseB && (!alikeNumbered || numberedA == numberedB);
}

} // namespace trimbelo::midi
