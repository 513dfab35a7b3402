#pragma once

#include "MidiInputPort.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace trimbelo::integration {

// What an input port of a test receives, collected from the MIDI system's thread, each
// message with the time it came.
class Collector {
public:
    using Bytes = std::vector<std::uint8_t>;

    midi::MidiInputPort::Receiver receiver() {
        return [this](std::span<const std::uint8_t> m) {
            const auto now = std::chrono::steady_clock::now();
            const std::lock_guard lock(mutex_);
            messages_.emplace_back(m.begin(), m.end());
            times_.push_back(now);
            changed_.notify_all();
        };
    }

    // What has come once count messages are there, or when the time is up.
    std::vector<Bytes> waitFor(std::size_t count,
                               std::chrono::milliseconds limit = std::chrono::seconds(2)) {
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

    // A new connection carries messages from one of the server's next periods on, later on
    // a busy server: sendProbe sends a note-off until one arrives, then all is cleared.
    bool connected(const std::function<void()>& sendProbe) {
        using namespace std::chrono_literals;
        for (int i = 0; i < 100; ++i) {
            sendProbe();
            if (!waitFor(1, 50ms).empty()) {
                std::this_thread::sleep_for(50ms); // the probes still on their way
                clear();
                return true;
            }
        }
        return false;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Bytes> messages_;
    std::vector<std::chrono::steady_clock::time_point> times_;
};

inline const std::vector<std::uint8_t> kProbeNoteOff = {0x80, 0, 0};

} // namespace trimbelo::integration
