// The reply checks and decoders on whatever arrives on the communications input. The
// first byte picks the reply awaited. A reply the checks pass is what the wait matches,
// and one they refuse for its error byte is a read or write reply with the error bit.
#include "FuzzSupport.h"

#include "device/Protocol.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimbelo;
    using fuzz::require;
    if (size == 0) {
        return 0;
    }
    constexpr ExpectedReply kAwaited[] = {kExpectStatus, kExpectSelect, kExpectRead, kExpectWrite};
    const ExpectedReply expected = kAwaited[data[0] % 4];
    // The reply in a buffer of its own length, so that a read past it is caught.
    const std::vector<std::uint8_t> reply(data + 1, data + size);

    const ReplyCheck check = checkReply(reply, expected);
    if (check.result == Result::ReplyDeviceError) {
        require((check.deviceErrorByte & kDeviceErrorBit) != 0);
        require(expected == kExpectRead || expected == kExpectWrite);
    }
    if (!check.ok()) {
        return 0;
    }
    require(matchesExpected(reply, expected));
    if (expected == kExpectStatus) {
        const StatusRecord status =
            decodeStatusReply(std::span<const std::uint8_t, kStatusReplyLength>(reply));
        require(status.cardState <= kCardStateMask && status.sizeCode <= kSizeCodeMask);
    } else if (expected == kExpectRead) {
        decodeReadReply(std::span<const std::uint8_t, kReadReplyLength>(reply));
    }
    return 0;
}
