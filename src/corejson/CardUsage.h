#pragma once

#include <cstdint>

namespace trimbelo {
struct ConfigurationDocument;

// The card bytes a configuration takes and, as the card gauge shows it, the share of each
// card size, cut to a whole percent (above 100 when it does not fit).
struct CardUsage {
    std::uint16_t bytes = 0;
    int percent4Kbit = 0;
    int percent16Kbit = 0;
    int percent64Kbit = 0;
};

CardUsage cardUsage(const ConfigurationDocument& doc);

} // namespace trimbelo
