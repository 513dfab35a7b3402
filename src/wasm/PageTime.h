#pragma once

#include "device/Clock.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace trimbelo::wasm {

// The page's clock counts milliseconds (performance.now(), a test's own): its times as
// the core's time points and back. Rounded, so that a time handed to the page comes back
// as the same time point; TimePoint::max() is infinity.
inline double toPageMilliseconds(Clock::TimePoint t) {
    if (t == Clock::TimePoint::max()) {
        return std::numeric_limits<double>::infinity();
    }
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

inline Clock::TimePoint fromPageMilliseconds(double ms) {
    const auto ns = std::chrono::nanoseconds(std::llround(ms * 1e6));
    return Clock::TimePoint(std::chrono::duration_cast<Clock::Duration>(ns));
}

} // namespace trimbelo::wasm
