/*
 * Turns card sizes and usage into display values, with the status overload relying on the size
 * overload once the card is ready.
 */
#include "device/CardSize.h"

#include "common/Texts.h"

namespace trimbelo {

std::string_view cardSizeText(std::size_t cardSizeBytes) {
    switch (cardSizeBytes) {
    case kCardSize16Kbit:
        return texts::kCard16Kbit;
    case kCardSize64Kbit:
        return texts::kCard64Kbit;
    default:
        return texts::kCard4Kbit;
    }
}

std::string_view cardSizeText(const StatusRecord& status) {
    if (status.cardState != kCardStateReady) {
        return texts::kNoValue;
    }
    return cardSizeText(cardSizeBytes(status.sizeCode));
}

int cardUsagePercent(std::uint16_t usedBytes, std::size_t cardSizeBytes) {
    if (cardSizeBytes == 0) {
        return 100;
    }
    // Integer division would give 0 below a full card; here 1024 of 2048 gives 50, and 3000 of
    // 2048 gives 146.
    return static_cast<int>(static_cast<double>(usedBytes) / static_cast<double>(cardSizeBytes) *
                            100.0);
}

} // namespace trimbelo
