#pragma once

#include "common/ResultCodes.h"
#include "device/Clock.h"
#include "device/Protocol.h"
#include "device/Transport.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

namespace trimbelo {

// What a corrupted reply has wrong: one data nibble of a read reply turned into another
// (a byte the protocol cannot see is wrong), the identification's last byte, or one byte
// left out before the end.
enum class ReplyCorruption { Nibble, Identification, Length };

// Faults the virtual box can put on its replies, each on its own. A count n means "every
// n-th": requests are counted from 1 as they arrive, 0 switches the fault off.
struct VirtualBoxFaults {
    int dropEvery = 0; // no reply at all
    int lateEvery = 0; // the reply comes lateDelay later (beyond the 150 ms wait)
    std::chrono::milliseconds lateDelay{200};
    int duplicateEvery = 0;  // the reply is sent twice, the copy right after it
    int wrongIdEvery = 0;    // the reply carries other identification bytes (2 and 3)
    int wrongCountEvery = 0; // a read reply says 15 bytes (read requests counted)
    // Every n-th reply is corrupted this way (for Nibble: every n-th good read reply).
    int corruptReplyEvery = 0;
    ReplyCorruption corruption = ReplyCorruption::Nibble;
    // The card goes away at the n-th read or write (counted from 1 since the faults were
    // set): that request is answered with 0x40 and the card is out afterwards.
    int cardRemovedAtTransfer = 0;
    // From the n-th read or write on, the card answers 0x4A (until a card is inserted).
    int cardStopsAtTransfer = 0;
    // A faulty card: the byte written at this card address is stored with its lowest bit
    // turned over; the write is answered as good.
    std::optional<std::uint16_t> wrongByteAt;
    // Each message takes its length at 31250 baud, 10 bits a byte, in each direction.
    bool wireModel = false;
};

// What the box makes of the card that is in it (besides being formatted or not). While
// it reads, transfers fail (0x4A); a card it could not read fails reads but takes writes,
// so that it can be formatted, and a write of the header makes it readable again.
enum class CardCondition { Ready, Reading, Unreadable };

// Bytes on the line at 31250 baud, 10 bits a byte.
inline constexpr std::chrono::microseconds kWireTimePerByte{320};
constexpr std::chrono::microseconds wireTime(std::size_t bytes) {
    return kWireTimePerByte * static_cast<long long>(bytes);
}

// A Trimbelo in process: answers the four requests from a card memory of 512, 2048 or
// 8192 bytes (header at 0-15, image from 16), as the box does. It is the transport for
// the exchange directly and replies on a thread of its own. Like the box it leaves
// protection to the program: writes are taken whatever the protection bits say.
class VirtualBox : public Transport {
public:
    enum class Direction { Request, Reply };
    using Monitor = std::function<void(Direction, std::span<const std::uint8_t>)>;

    // Starts with a formatted, empty card of cardSize bytes.
    explicit VirtualBox(Clock& clock, std::size_t cardSize = kCardSize16Kbit);
    ~VirtualBox() override;
    VirtualBox(const VirtualBox&) = delete;
    VirtualBox& operator=(const VirtualBox&) = delete;

    // Transport.
    Result send(std::span<const std::uint8_t> message) override;
    void setReceiveCallback(ReceiveCallback callback) override;
    void flushReceived() override;
    // Only on a line that stages (setStagingLine).
    bool stage(std::span<const std::uint8_t> request, ExpectedReply after) override;
    bool withdrawStaged() override;

    // The line as our JACK client makes it: every reply comes kStagingLineDelay after its
    // request, and a staged request goes out as a reply that passes its checks arrives,
    // before the exchange sees that reply. Off at first.
    void setStagingLine(bool on);
    static constexpr std::chrono::milliseconds kStagingLineDelay{1};
    // Staged requests that went out.
    int stagedSent() const;

    // The card. insertCard refuses (false) a memory of any other size than a card's.
    bool insertCard(Bytes memory);
    void insertCard(); // puts back the card last taken out
    void removeCard();
    bool hasCard() const;
    Bytes cardMemory() const; // the card's memory (also of a card taken out)
    void setCardCondition(CardCondition condition);

    void setFirmware(std::uint8_t major, std::uint8_t minor);
    void setStatus5(std::uint8_t value);
    // Replaces the faults and restarts their counts.
    void setFaults(const VirtualBoxFaults& faults);
    // Called on the box's thread, with no lock held, with every request it takes and every
    // reply it sends.
    void setMonitor(Monitor monitor);

    int requestsReceived() const;
    int lastSelectedConfiguration() const; // -1 before any select

    // Error byte of a read or write outside the card (a general failure: bit 6 set).
    static constexpr std::uint8_t kErrorOutOfRange = 0x41;

private:
    struct Event {
        bool incoming = false;
        Bytes message;
    };

    void run();
    void process(const Bytes& message, Clock::TimePoint at); // mutex_ held
    Bytes answer(const Request& request);                    // mutex_ held
    Bytes statusReply() const;
    Bytes transfer(const Request& request);
    bool dueLocked() const;
    void scheduleReply(Bytes reply, Clock::TimePoint at);
    void queueRequestLocked(std::span<const std::uint8_t> message);

    Clock& clock_;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::multimap<Clock::TimePoint, Event> events_;
    bool busy_ = false; // an event taken from the queue is being handled without the lock
    bool stop_ = false;
    Clock::TimePoint inLineFree_{};
    Clock::TimePoint outLineFree_{};

    Bytes memory_;
    bool cardIn_ = true;
    bool cardStopped_ = false;
    CardCondition condition_ = CardCondition::Ready;
    std::uint8_t firmwareByte_ = 0x21;
    std::uint8_t status5_ = 0;
    VirtualBoxFaults faults_;
    int requests_ = 0;
    int faultRequests_ = 0;
    int faultTransfers_ = 0;
    int reads_ = 0;
    int corruptibleReads_ = 0;
    int selected_ = -1;
    Monitor monitor_;
    bool stagingLine_ = false;
    std::optional<Bytes> staged_;
    ExpectedReply stagedAfter_;
    bool stagedGone_ = false;
    int stagedSent_ = 0;

    std::mutex callbackMutex_;
    ReceiveCallback callback_;

    std::thread thread_;
};

// A formatted card with no configuration: header 01 0E size 00, 0xFF from address 16.
Bytes formattedCard(std::size_t cardSize);

} // namespace trimbelo
