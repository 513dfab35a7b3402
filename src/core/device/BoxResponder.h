#pragma once

#include "device/Clock.h"
#include "device/Protocol.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

// A reply and when it leaves the box.
struct ScheduledReply {
    Clock::TimePoint at;
    Bytes message;
};

// The virtual box's answers without its thread: the card, the faults, and for each message
// that arrives the replies it draws and when they go out. VirtualBox runs it on a thread
// of its own; a page runs it from its JavaScript clock.
class BoxResponder {
public:
    // Starts with a formatted, empty card of cardSize bytes (16 Kbit for a size no card has).
    explicit BoxResponder(std::size_t cardSize = kCardSize16Kbit);

    // The replies to a message that arrived at `at`, in the order they go out; none for a
    // message that is no request of ours (the box stays silent).
    std::vector<ScheduledReply> respond(std::span<const std::uint8_t> message, Clock::TimePoint at);
    // When a message sent at `now` has arrived (the wire model's line in; else now).
    Clock::TimePoint arrival(std::size_t bytes, Clock::TimePoint now);

    bool insertCard(Bytes memory); // false for a memory of any other size than a card's
    void insertCard();             // puts back the card last taken out
    void removeCard();
    bool hasCard() const { return cardIn_; }
    const Bytes& cardMemory() const { return memory_; } // also of a card taken out
    void setCardCondition(CardCondition condition) { condition_ = condition; }
    void setFirmware(std::uint8_t major, std::uint8_t minor);
    void setStatus5(std::uint8_t value);
    // Replaces the faults and restarts their counts.
    void setFaults(const VirtualBoxFaults& faults);
    const VirtualBoxFaults& faults() const { return faults_; }

    int requestsReceived() const { return requests_; }
    int lastSelectedConfiguration() const { return selected_; } // -1 before any select

    // Error byte of a read or write outside the card (a general failure: bit 6 set).
    static constexpr std::uint8_t kErrorOutOfRange = 0x41;

private:
    Bytes answer(const Request& request);
    Bytes statusReply() const;
    Bytes transfer(const Request& request);
    void schedule(std::vector<ScheduledReply>& out, Bytes reply, Clock::TimePoint at);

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
    Clock::TimePoint inLineFree_{};
    Clock::TimePoint outLineFree_{};
};

// A formatted card with no configuration: header 01 0E size 00, 0xFF from address 16.
Bytes formattedCard(std::size_t cardSize);

} // namespace trimbelo
