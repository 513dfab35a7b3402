#include "CardTexts.h"

#include "common/Texts.h"

namespace trimbelo::cli {

std::string_view cardSizeText(const StatusRecord& status) {
    if (status.cardState != kCardStateReady) {
        return trimbelo::texts::kNoValue;
    }
    switch (cardSizeBytes(status.sizeCode)) {
    case kCardSize16Kbit:
        return trimbelo::texts::kCard16Kbit;
    case kCardSize64Kbit:
        return trimbelo::texts::kCard64Kbit;
    default:
        return trimbelo::texts::kCard4Kbit;
    }
}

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
