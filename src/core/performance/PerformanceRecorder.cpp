#include "performance/PerformanceRecorder.h"

#include <algorithm>

namespace trimbelo {

void PerformanceRecorder::begin(Clock::TimePoint at, std::span<const std::uint8_t> setup) {
    messages_.clear();
    start_ = at;
    recording_ = true;
    add(at, setup);
}

void PerformanceRecorder::add(Clock::TimePoint at, std::span<const std::uint8_t> bytes) {
    if (!recording_ || bytes.empty()) {
        return;
    }
    // Never before the start, and never out of order, so that the file's times only rise.
    auto offset = std::chrono::duration_cast<std::chrono::microseconds>(at - start_);
    offset = std::max(offset, std::chrono::microseconds{0});
    if (!messages_.empty()) {
        offset = std::max(offset, messages_.back().at);
    }
    messages_.push_back({offset, {bytes.begin(), bytes.end()}});
}

} // namespace trimbelo
