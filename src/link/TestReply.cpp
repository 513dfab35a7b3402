/*
 * Picks the status reply out of the passing messages and words it for the user, as two independent
 * steps.
 */
#include "TestReply.h"

#include "common/Format.h"
#include "common/Texts.h"

namespace trimbelo::link {

std::optional<StatusRecord> testReply(std::span<const std::uint8_t> message) {
    // The length is compared first: the indexing after it and the fixed-size first() below rely on
    // ten bytes being there.
    if (message.size() != kStatusReplyLength || message[1] != kManufacturerId ||
        message[2] != kDeviceId1 || message[3] != kDeviceId2 ||
        message[kCommandOffset] != kReplyStatus) {
        return std::nullopt;
    }
    return decodeStatusReply(message.first<kStatusReplyLength>());
}

std::string testReplyText(const StatusRecord& status) {
    std::string_view size = texts::kConduoNoCard;
    if (status.cardState == kCardStateReady) {
        switch (status.sizeCode) {
        case kSizeCode16Kbit:
            size = texts::kConduoCard16Kbit;
            break;
        case kSizeCode64Kbit:
            size = texts::kConduoCard64Kbit;
            break;
        // A ready card with any other size code is shown as 4Kbit, so no code is reported as
        // unknown.
        default:
            size = texts::kConduoCard4Kbit;
            break;
        }
    }
    return formatText(texts::kConduoTestReply, std::string(size),
                      static_cast<int>(status.firmwareMajor),
                      static_cast<int>(status.firmwareMinor));
}

} // namespace trimbelo::link
