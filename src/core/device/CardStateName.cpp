/*
 * Maps a status reply's card state to a fixed word for display, with codes that have no case here
 * reading as "unreadable".
 */
#include "device/CardStateName.h"

#include "device/Protocol.h"

namespace trimbelo {

std::string_view cardStateName(std::uint8_t cardState) {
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

} // namespace trimbelo
