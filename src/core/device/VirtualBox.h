#pragma once

#include "common/ResultCodes.h"
#include "device/BoxResponder.h"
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

// A Trimbelo in process: answers the four requests from a card memory of 512, 2048 or
// 8192 bytes (header at 0-15, image from 16), as the box does (BoxResponder). It is the
// transport for the exchange directly and replies on a thread of its own. Like the box it leaves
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
    static constexpr std::uint8_t kErrorOutOfRange = BoxResponder::kErrorOutOfRange;

private:
    struct Event {
        bool incoming = false;
        Bytes message;
    };

    void run();
    bool dueLocked() const;
    void queueRequestLocked(std::span<const std::uint8_t> message); // mutex_ held

    Clock& clock_;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::multimap<Clock::TimePoint, Event> events_;
    bool busy_ = false; // an event taken from the queue is being handled without the lock
    bool stop_ = false;
    BoxResponder responder_; // guarded by mutex_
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

} // namespace trimbelo
