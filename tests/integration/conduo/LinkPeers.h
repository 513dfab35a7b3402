#pragma once

#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace trimbelo::integration {

using Bytes = std::vector<std::uint8_t>;

// What a port on the far side of the link receives, collected from the MIDI thread, each
// message with the time it came.
class Collector {
public:
    midi::MidiInputPort::Receiver receiver() {
        return [this](std::span<const std::uint8_t> m) {
            const auto now = std::chrono::steady_clock::now();
            const std::lock_guard lock(mutex_);
            messages_.emplace_back(m.begin(), m.end());
            times_.push_back(now);
            changed_.notify_all();
        };
    }
    // Waits until count messages are in (or the time is up) and gives all there are.
    std::vector<Bytes> waitFor(std::size_t count,
                               std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, limit, [&] { return messages_.size() >= count; });
        return messages_;
    }
    std::vector<Bytes> messages() {
        const std::lock_guard lock(mutex_);
        return messages_;
    }
    std::vector<std::chrono::steady_clock::time_point> times() {
        const std::lock_guard lock(mutex_);
        return times_;
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        messages_.clear();
        times_.clear();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Bytes> messages_;
    std::vector<std::chrono::steady_clock::time_point> times_;
};

// A sender that writes into the link's input and a receiver on its output: virtual ports
// of two clients named after the test, so that tests never meet.
struct LinkPeers {
    explicit LinkPeers(const std::string& tag)
        : senderName("cit-send-" + tag + "-" + std::to_string(::getpid())),
          receiverName("cit-recv-" + tag + "-" + std::to_string(::getpid())),
          sender(midi::MidiApi::Jack, senderName), receiver(midi::MidiApi::Jack, receiverName) {
        opened = sender.openVirtual("out") && receiver.openVirtual("in", got.receiver());
    }
    std::string senderPort() const { return senderName + ":out"; }
    std::string receiverPort() const { return receiverName + ":in"; }

    std::string senderName;
    std::string receiverName;
    midi::MidiOutputPort sender;
    Collector got;
    midi::MidiInputPort receiver;
    bool opened = false;
};

// A stream of every kind of message the link carries: note-ons, controllers, pitch bend,
// program and pressure changes, clock and active sensing, and a 43-byte System Exclusive
// message (a 16-byte memory write of the box), seq making each round's values its own.
std::vector<Bytes> mixedStream(int rounds);

} // namespace trimbelo::integration
