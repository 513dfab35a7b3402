#pragma once

#include "audition/AuditionTimer.h"
#include "audition/MidiSink.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace trimbelo::testing {

// Records every buffer sent, and answers with a fixed result.
class FakeMidiSink : public MidiSink {
public:
    Result send(std::span<const std::uint8_t> bytes) override {
        sent.emplace_back(bytes.begin(), bytes.end());
        return result;
    }

    // Everything sent since the last call, and forgets it.
    std::vector<std::vector<std::uint8_t>> take() {
        auto out = std::move(sent);
        sent.clear();
        return out;
    }

    std::vector<std::vector<std::uint8_t>> sent;
    Result result = Result::Success;
};

// A timer that only records what was asked of it; tests fire it by hand.
class FakeAuditionTimer : public AuditionTimer {
public:
    void start(std::chrono::milliseconds p) override {
        running = true;
        period = p;
        ++starts;
    }
    void stop() override {
        running = false;
        ++stops;
    }

    bool running = false;
    std::optional<std::chrono::milliseconds> period;
    int starts = 0;
    int stops = 0;
};

} // namespace trimbelo::testing
