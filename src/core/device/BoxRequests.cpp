#include "device/BoxRequests.h"

#include <algorithm>

namespace trimbelo {

namespace {

// One exchange and the checks; the reply, when good, is box.lastReply().
ReplyCheck request(BoxConnection& box, const Bytes& message, ExpectedReply expected,
                   BoxConnection::Next next = {}) {
    if (message.empty()) {
        return {Result::Failed, 0};
    }
    const Result sent = box.exchange(message, expected, next);
    if (sent != Result::Success) {
        return {sent, 0};
    }
    return checkReply(box.lastReply(), expected);
}

} // namespace

Result queryStatus(BoxConnection& box, StatusRecord& status) {
    const ReplyCheck check = request(box, encodeStatusRequest(), kExpectStatus);
    if (check.ok()) {
        // The fixed-length span does not test the reply's size, so it is made only after the check
        // has passed; otherwise status keeps its old value.
        status = decodeStatusReply(std::span<const std::uint8_t, kStatusReplyLength>(
            box.lastReply().data(), kStatusReplyLength));
    }
    return check.result;
}

Result selectConfiguration(BoxConnection& box, std::uint8_t configuration) {
    // Only the result is passed on; the error byte is dropped.
    return request(box, encodeSelectConfiguration(configuration), kExpectSelect).result;
}

ReplyCheck readMemory(BoxConnection& box, std::uint16_t address,
                      std::span<std::uint8_t, kTransferBlockSize> out, BoxConnection::Next next) {
    const ReplyCheck check = request(box, encodeReadMemory(address), kExpectRead, next);
    if (check.ok()) {
        const auto data = decodeReadReply(std::span<const std::uint8_t, kReadReplyLength>(
            box.lastReply().data(), kReadReplyLength));
        std::copy(data.begin(), data.end(), out.begin());
    }
    return check;
}

ReplyCheck writeMemory(BoxConnection& box, std::uint16_t address,
                       std::span<const std::uint8_t> data, BoxConnection::Next next) {
    return request(box, encodeWriteMemory(address, data), kExpectWrite, next);
}

} // namespace trimbelo
