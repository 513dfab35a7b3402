#include "CardUsage.h"

#include "device/CardImage.h"
#include "device/Protocol.h"
#include "document/ConfigurationDocument.h"

#include <cstddef>
#include <memory>

namespace trimbelo::cli {

namespace {
int usagePercent(std::uint16_t bytes, std::size_t cardSize) {
    return static_cast<int>(static_cast<double>(bytes) / static_cast<double>(cardSize) * 100.0);
}
} // namespace

CardUsage cardUsage(const ConfigurationDocument& doc) {
    auto copy = std::make_unique<ConfigurationDocument>(doc);
    CardUsage usage;
    usage.bytes = estimateCardUsage(*copy);
    usage.percent4Kbit = usagePercent(usage.bytes, kCardSize4Kbit);
    usage.percent16Kbit = usagePercent(usage.bytes, kCardSize16Kbit);
    usage.percent64Kbit = usagePercent(usage.bytes, kCardSize64Kbit);
    return usage;
}

} // namespace trimbelo::cli
