/*
 * Gives the word for a card state byte; a value outside the four named states falls through to
 * "unreadable" instead of failing.
 */
#include "CardTexts.h"

#include "device/Protocol.h"

namespace trimbelo::cli {

std::string_view cardStateText(std::uint8_t cardState) {
    switch (cardState) {
    case kCardStateNone:
        return "none";
    case kCardStateReading:
        return "reading";
    case kCardStateReady:
        return "ready";
    case kCardStateNotFormatted:
        return "not formatted";
    default:
        return "unreadable";
    }
}

} // namespace trimbelo::cli
