#pragma once

#include "MidiOutputPort.h"
#include "device/Protocol.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace trimbelo::integration {

// A second program that ignores the lock (another user's, or one across a MIDI network):
// from a port of its own it sends request to the box every few milliseconds until it is
// destroyed. The box's replies reach every program listening to it.
class OtherProgram {
public:
    OtherProgram(const std::string& simName, Bytes request,
                 std::chrono::milliseconds every = std::chrono::milliseconds(25))
        : out_(midi::MidiApi::Jack, "it-other") {
        const auto names = out_.portNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].find(simName) == 0 && out_.open(i)) {
                break;
            }
        }
        thread_ = std::thread([this, request = std::move(request), every] {
            while (!stop_) {
                out_.send(request);
                ++sent_;
                std::this_thread::sleep_for(every);
            }
        });
    }
    explicit OtherProgram(const std::string& simName)
        : OtherProgram(simName, encodeStatusRequest()) {}
    ~OtherProgram() {
        stop_ = true;
        thread_.join();
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool connected() const { return out_.isOpen(); }
    int sent() const { return sent_; }

private:
    midi::MidiOutputPort out_;
    std::atomic<bool> stop_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;
};

} // namespace trimbelo::integration
