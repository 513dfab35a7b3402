/*
 * Stands in for the synthesiser without opening audio: the test sets canStart and reason, start()
 * turns them into the running state and failure text, and send() records bytes only while running.
 */
#pragma once

#include "audition/AuditionSynth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trimbelo::testing {

// A built-in synthesiser that starts when told to and records the bytes it is sent.
class FakeAuditionSynth : public AuditionSynth {
public:
    bool start() override {
        // Counts every call, even when already running, whereas stops counts only calls that end a
        // run.
        ++starts;
        if (running_) {
            return true;
        }
        running_ = canStart;
        failure_ = canStart ? std::string()
                            : std::string("The built-in synthesiser cannot start: ") + reason;
        return running_;
    }
    void stop() override {
        if (running_) {
            ++stops;
        }
        running_ = false;
    }
    bool isRunning() const override { return running_; }
    const std::string& failureText() const override { return failure_; }
    Result send(std::span<const std::uint8_t> bytes) override {
        if (!running_) {
            return Result::SendDeviceNotOpen;
        }
        // Appends without marking where one call's bytes end; neither stop() nor a restart clears
        // them.
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        return Result::Success;
    }

    bool canStart = true;
    std::string reason = "no audio output could be opened (tried: pulseaudio, alsa)";
    int starts = 0;
    int stops = 0;
    std::vector<std::uint8_t> sent;

private:
    bool running_ = false;
    std::string failure_;
};

} // namespace trimbelo::testing
