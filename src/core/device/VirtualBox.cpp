#include "device/VirtualBox.h"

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

VirtualBox::VirtualBox(Clock& clock, std::size_t cardSize)
    : clock_(clock), memory_(formattedCard(isCardSize(cardSize) ? cardSize : kCardSize16Kbit)) {
    clock_.threadStarted();
    thread_ = std::thread([this] { run(); });
}

VirtualBox::~VirtualBox() {
    {
        std::lock_guard g(mutex_);
        stop_ = true;
        clock_.notifyAll(cv_);
    }
    thread_.join();
}

Result VirtualBox::send(std::span<const std::uint8_t> message) {
    if (message.empty()) {
        return Result::SendZeroLength;
    }
    std::lock_guard g(mutex_);
    queueRequestLocked(message);
    clock_.notifyAll(cv_);
    return Result::Success;
}

void VirtualBox::queueRequestLocked(std::span<const std::uint8_t> message) {
    Clock::TimePoint at = clock_.now();
    if (faults_.wireModel) {
        at = std::max(at, inLineFree_) + wireTime(message.size());
        inLineFree_ = at;
    }
    events_.emplace(at, Event{true, Bytes(message.begin(), message.end())});
}

bool VirtualBox::stage(std::span<const std::uint8_t> request, ExpectedReply after) {
    std::lock_guard g(mutex_);
    if (!stagingLine_ || staged_) {
        return false;
    }
    staged_.emplace(request.begin(), request.end());
    stagedAfter_ = after;
    stagedGone_ = false;
    return true;
}

bool VirtualBox::withdrawStaged() {
    std::lock_guard g(mutex_);
    const bool gone = stagedGone_;
    staged_.reset();
    stagedGone_ = false;
    return gone;
}

void VirtualBox::setStagingLine(bool on) {
    std::lock_guard g(mutex_);
    stagingLine_ = on;
}

int VirtualBox::stagedSent() const {
    std::lock_guard g(mutex_);
    return stagedSent_;
}

void VirtualBox::setReceiveCallback(ReceiveCallback callback) {
    std::lock_guard g(callbackMutex_);
    callback_ = std::move(callback);
}

bool VirtualBox::dueLocked() const {
    return !events_.empty() && events_.begin()->first <= clock_.now();
}

void VirtualBox::flushReceived() {
    std::unique_lock lock(mutex_);
    clock_.waitUntil(lock, cv_, Clock::TimePoint::max(),
                     [this] { return stop_ || (!busy_ && !dueLocked()); });
}

void VirtualBox::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        const Clock::TimePoint next =
            events_.empty() ? Clock::TimePoint::max() : events_.begin()->first;
        clock_.waitUntil(lock, cv_, next, [this, next] {
            return stop_ || dueLocked() || (!events_.empty() && events_.begin()->first < next);
        });
        if (stop_) {
            break;
        }
        if (!dueLocked()) {
            continue;
        }
        auto it = events_.begin();
        const Clock::TimePoint at = it->first;
        Event event = std::move(it->second);
        events_.erase(it);
        Monitor monitor = monitor_;
        if (event.incoming) {
            if (monitor) {
                busy_ = true;
                lock.unlock();
                monitor(Direction::Request, event.message);
                lock.lock();
                busy_ = false;
            }
            process(event.message, at);
        } else {
            if (staged_ && !stagedGone_ && checkReply(event.message, stagedAfter_).ok()) {
                queueRequestLocked(*staged_);
                stagedGone_ = true;
                ++stagedSent_;
            }
            busy_ = true;
            lock.unlock();
            if (monitor) {
                monitor(Direction::Reply, event.message);
            }
            {
                std::lock_guard g(callbackMutex_);
                if (callback_) {
                    callback_(event.message);
                }
            }
            lock.lock();
            busy_ = false;
        }
        clock_.notifyAll(cv_);
    }
    lock.unlock();
    clock_.threadFinished();
}

void VirtualBox::scheduleReply(Bytes reply, Clock::TimePoint at) {
    if (stagingLine_) {
        at += kStagingLineDelay;
    }
    if (faults_.wireModel) {
        at = std::max(at, outLineFree_) + wireTime(reply.size());
        outLineFree_ = at;
    }
    events_.emplace(at, Event{false, std::move(reply)});
}

void VirtualBox::process(const Bytes& message, Clock::TimePoint at) {
    const auto request = decodeRequest(message);
    if (!request) {
        return; // not ours: the box stays silent
    }
    ++requests_;
    ++faultRequests_;
    if (every(faults_.dropEvery, faultRequests_)) {
        // Still done, only the answer is lost.
        answer(*request);
        return;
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
    const bool duplicate = every(faults_.duplicateEvery, faultRequests_);
    if (duplicate) {
        scheduleReply(reply, at);
    }
    scheduleReply(std::move(reply), at);
}

Bytes VirtualBox::answer(const Request& request) {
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

Bytes VirtualBox::statusReply() const {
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

Bytes VirtualBox::transfer(const Request& request) {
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

bool VirtualBox::insertCard(Bytes memory) {
    if (!isCardSize(memory.size())) {
        return false;
    }
    std::lock_guard g(mutex_);
    memory_ = std::move(memory);
    cardIn_ = true;
    cardStopped_ = false;
    return true;
}

void VirtualBox::insertCard() {
    std::lock_guard g(mutex_);
    cardIn_ = true;
    cardStopped_ = false;
}

void VirtualBox::removeCard() {
    std::lock_guard g(mutex_);
    cardIn_ = false;
}

bool VirtualBox::hasCard() const {
    std::lock_guard g(mutex_);
    return cardIn_;
}

Bytes VirtualBox::cardMemory() const {
    std::lock_guard g(mutex_);
    return memory_;
}

void VirtualBox::setCardCondition(CardCondition condition) {
    std::lock_guard g(mutex_);
    condition_ = condition;
}

void VirtualBox::setFirmware(std::uint8_t major, std::uint8_t minor) {
    std::lock_guard g(mutex_);
    firmwareByte_ = static_cast<std::uint8_t>(
        ((major & kFirmwareMajorMask) << kFirmwareMajorShift) | (minor & kFirmwareMinorMask));
}

void VirtualBox::setStatus5(std::uint8_t value) {
    std::lock_guard g(mutex_);
    status5_ = value & kStatus5Mask;
}

void VirtualBox::setFaults(const VirtualBoxFaults& faults) {
    std::lock_guard g(mutex_);
    faults_ = faults;
    faultRequests_ = 0;
    faultTransfers_ = 0;
    reads_ = 0;
    corruptibleReads_ = 0;
}

void VirtualBox::setMonitor(Monitor monitor) {
    std::lock_guard g(mutex_);
    monitor_ = std::move(monitor);
}

int VirtualBox::requestsReceived() const {
    std::lock_guard g(mutex_);
    return requests_;
}

int VirtualBox::lastSelectedConfiguration() const {
    std::lock_guard g(mutex_);
    return selected_;
}

} // namespace trimbelo
