#include "device/BoxResponder.h"

#include "device/CardLayout.h"

#include <algorithm>

namespace trimbelo {

namespace {

constexpr std::uint8_t kWrongDeviceId1 = 0x44;
constexpr std::uint8_t kWrongDeviceId2 = 0x36;
constexpr std::uint8_t kWrongReadCount = 15;

bool isCardSize(std::size_t bytes) {
    return sizeByteForCardSize(bytes).has_value();
}

bool every(int n, int count) {
    return n > 0 && count % n == 0;
}

// A good read reply: its count byte says a whole block.
bool holdsReadData(const Bytes& reply) {
    return reply.size() == kReadReplyLength && reply[4] == kReplyRead &&
           reply[5] == kTransferBlockSize;
}

// The corruption of one reply; count picks which nibble. It steps through 29 of the 32, a
// prime that no card's block count (31, 32, 127, 128, 511, 512) nor twice it is a multiple
// of, so that the readings of a block in two passes differ.
void corrupt(Bytes& reply, ReplyCorruption how, int count) {
    constexpr std::size_t kFirstNibble = 6;
    constexpr std::size_t kNibbleSteps = 29;
    switch (how) {
    case ReplyCorruption::Nibble:
        reply[kFirstNibble + static_cast<std::size_t>(count) % kNibbleSteps] ^= 0x01;
        break;
    case ReplyCorruption::Identification:
        reply[3] ^= 0x01;
        break;
    case ReplyCorruption::Length:
        reply.erase(reply.end() - 2);
        break;
    }
}

} // namespace

Bytes formattedCard(std::size_t cardSize) {
    Bytes m(cardSize, kNoConfigurationMark);
    std::fill_n(m.begin(), kCardHeaderSize, 0);
    m[0] = kCardHeaderId;
    m[1] = kCardHeaderLength;
    m[kCardHeaderSizeByteOffset] = sizeByteForCardSize(cardSize).value_or(kSizeByte4Kbit);
    return m;
}

BoxResponder::BoxResponder(std::size_t cardSize)
    : memory_(formattedCard(isCardSize(cardSize) ? cardSize : kCardSize16Kbit)) {}

Clock::TimePoint BoxResponder::arrival(std::size_t bytes, Clock::TimePoint now) {
    if (!faults_.wireModel) {
        return now;
    }
    inLineFree_ = std::max(now, inLineFree_) + wireTime(bytes);
    return inLineFree_;
}

void BoxResponder::schedule(std::vector<ScheduledReply>& out, Bytes reply, Clock::TimePoint at) {
    if (faults_.wireModel) {
        at = std::max(at, outLineFree_) + wireTime(reply.size());
        outLineFree_ = at;
    }
    out.push_back({at, std::move(reply)});
}

std::vector<ScheduledReply> BoxResponder::respond(std::span<const std::uint8_t> message,
                                                  Clock::TimePoint at) {
    std::vector<ScheduledReply> out;
    const auto request = decodeRequest(message);
    if (!request) {
        return out; // not ours: the box stays silent
    }
    ++requests_;
    ++faultRequests_;
    if (every(faults_.dropEvery, faultRequests_)) {
        // Still done, only the answer is lost.
        answer(*request);
        return out;
    }
    Bytes reply = answer(*request);
    if (every(faults_.wrongIdEvery, faultRequests_)) {
        reply[2] = kWrongDeviceId1;
        reply[3] = kWrongDeviceId2;
    }
    if (faults_.corruption == ReplyCorruption::Nibble) {
        if (holdsReadData(reply) && every(faults_.corruptReplyEvery, ++corruptibleReads_)) {
            corrupt(reply, faults_.corruption, corruptibleReads_);
        }
    } else if (every(faults_.corruptReplyEvery, faultRequests_)) {
        corrupt(reply, faults_.corruption, faultRequests_);
    }
    if (every(faults_.lateEvery, faultRequests_)) {
        at += faults_.lateDelay;
    }
    if (every(faults_.duplicateEvery, faultRequests_)) {
        schedule(out, reply, at);
    }
    schedule(out, std::move(reply), at);
    return out;
}

Bytes BoxResponder::answer(const Request& request) {
    switch (request.command) {
    case kCommandStatus:
        return statusReply();
    case kCommandSelect:
        selected_ = request.configuration;
        return encodeSelectReply();
    default:
        return transfer(request);
    }
}

Bytes BoxResponder::statusReply() const {
    std::uint8_t sizeByte = 0;
    std::uint8_t cardByte = kCardStateNone;
    if (cardIn_) {
        const bool formatted = memory_[0] == kCardHeaderId && memory_[1] == kCardHeaderLength;
        sizeByte = formatted ? memory_[kCardHeaderSizeByteOffset]
                             : sizeByteForCardSize(memory_.size()).value_or(kSizeByte4Kbit);
        std::uint8_t state = formatted ? kCardStateReady : kCardStateNotFormatted;
        if (condition_ == CardCondition::Reading) {
            state = kCardStateReading;
        } else if (condition_ == CardCondition::Unreadable || cardStopped_) {
            state = kCardStateUnreadable;
        }
        const std::uint8_t protection =
            memory_[kProtectionAddress] & (kWriteProtectBit | kCopyProtectBit);
        cardByte = static_cast<std::uint8_t>(protection | state);
    }
    return encodeStatusReply(status5_, firmwareByte_, sizeByte, cardByte);
}

Bytes BoxResponder::transfer(const Request& request) {
    const bool isRead = request.command == kCommandRead;
    ++faultTransfers_;
    std::uint8_t error = 0;
    if (faults_.cardRemovedAtTransfer > 0 && faultTransfers_ == faults_.cardRemovedAtTransfer) {
        cardIn_ = false;
        error = kErrorCardRemoved;
    } else if (!cardIn_) {
        error = kErrorCardRemoved;
    } else if (cardStopped_ || (faults_.cardStopsAtTransfer > 0 &&
                                faultTransfers_ >= faults_.cardStopsAtTransfer)) {
        cardStopped_ = true;
        error = kErrorCardNotResponding;
    } else if (condition_ == CardCondition::Reading ||
               (isRead && condition_ == CardCondition::Unreadable)) {
        error = kErrorCardNotResponding;
    } else if (std::size_t{request.address} + request.count > memory_.size() ||
               request.count > kTransferBlockSize) {
        error = kErrorOutOfRange;
    }
    if (isRead) {
        if (error != 0) {
            return encodeReadReply(error, {});
        }
        ++reads_;
        const auto from = memory_.begin() + request.address;
        Bytes data(from, from + request.count);
        const std::uint8_t count = every(faults_.wrongCountEvery, reads_)
                                       ? kWrongReadCount
                                       : static_cast<std::uint8_t>(request.count);
        return encodeReadReply(count, data);
    }
    if (error != 0) {
        return encodeWriteReply(error);
    }
    std::copy(request.data.begin(), request.data.end(), memory_.begin() + request.address);
    if (faults_.wrongByteAt && *faults_.wrongByteAt >= request.address &&
        *faults_.wrongByteAt < request.address + request.data.size()) {
        memory_[*faults_.wrongByteAt] ^= 0x01;
    }
    if (request.address == kCardHeaderAddress) {
        condition_ = CardCondition::Ready; // a new header: the box can read the card again
    }
    return encodeWriteReply(kWriteOk);
}

bool BoxResponder::insertCard(Bytes memory) {
    if (!isCardSize(memory.size())) {
        return false;
    }
    memory_ = std::move(memory);
    cardIn_ = true;
    cardStopped_ = false;
    return true;
}

void BoxResponder::insertCard() {
    cardIn_ = true;
    cardStopped_ = false;
}

void BoxResponder::removeCard() {
    cardIn_ = false;
}

void BoxResponder::setFirmware(std::uint8_t major, std::uint8_t minor) {
    firmwareByte_ = static_cast<std::uint8_t>(
        ((major & kFirmwareMajorMask) << kFirmwareMajorShift) | (minor & kFirmwareMinorMask));
}

void BoxResponder::setStatus5(std::uint8_t value) {
    status5_ = value & kStatus5Mask;
}

void BoxResponder::setFaults(const VirtualBoxFaults& faults) {
    faults_ = faults;
    faultRequests_ = 0;
    faultTransfers_ = 0;
    reads_ = 0;
    corruptibleReads_ = 0;
}

} // namespace trimbelo
