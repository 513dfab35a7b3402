#include "CardUsage.h"

#include "device/CardImage.h"
#include "device/CardSize.h"
#include "document/ConfigurationDocument.h"

namespace trimbelo {

CardUsage cardUsage(const ConfigurationDocument& doc) {
    CardUsage usage;
    usage.bytes = estimateCardUsage(doc);
    usage.percent4Kbit = cardUsagePercent(usage.bytes, kCardSize4Kbit);
    usage.percent16Kbit = cardUsagePercent(usage.bytes, kCardSize16Kbit);
    usage.percent64Kbit = cardUsagePercent(usage.bytes, kCardSize64Kbit);
    return usage;
}

} // namespace trimbelo
