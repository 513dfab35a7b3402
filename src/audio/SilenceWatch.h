#pragma once

#include <atomic>
#include <cstdint>

namespace trimbelo::audio {

// Counts how long an output has played silence, so that it can be stopped once nothing is
// heard for a while. played() runs on the audio thread, reset() on any other.
class SilenceWatch {
public:
    // limitFrames 0: the limit is never reached.
    explicit SilenceWatch(std::int64_t limitFrames) : limit_(limitFrames) {}

    // After a block of frames with the given peak level: true when this block made the
    // silence reach the limit (once per stretch of silence).
    bool played(std::int64_t frames, float peak) {
        if (peak > kSilence) {
            silent_.store(0, std::memory_order_relaxed);
            return false;
        }
        const std::int64_t before = silent_.fetch_add(frames, std::memory_order_relaxed);
        return limit_ > 0 && before < limit_ && before + frames >= limit_;
    }
    // Sound is on its way: the silence starts again from nothing.
    void reset() { silent_.store(0, std::memory_order_relaxed); }
    bool reached() const { return limit_ > 0 && silent_.load(std::memory_order_relaxed) >= limit_; }

    // -100 dB: quieter than this is silence (the reverb keeps a tiny offset of its own).
    static constexpr float kSilence = 1e-5f;

private:
    std::atomic<std::int64_t> silent_{0};
    const std::int64_t limit_;
};

} // namespace trimbelo::audio
