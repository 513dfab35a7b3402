/*
 * Packs a time-out into its byte and back, and maps its tenths to slider positions. The exact
 * tenths are what is stored; the position is worked out from them on request.
 */
#include "editors/common/TimeoutSlider.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/SocketFunctionRecord.h"

#include <algorithm>

namespace trimbelo {

Timeout decodeTimeout(std::uint8_t byte) {
    // For example, 0x8A is off with 10 tenths kept, and 0x0A is on with 10.
    return Timeout{(byte & kTimeoutOffBit) == 0, byte & kTimeoutValueMask};
}

std::uint8_t encodeTimeout(const Timeout& timeout) {
    // The mask keeps large tenths out of the off bit: 130 becomes 2.
    const auto value = static_cast<std::uint8_t>(timeout.tenths & kTimeoutValueMask);
    return timeout.on ? value : static_cast<std::uint8_t>(value | kTimeoutOffBit);
}

std::string timeoutText(int tenths) {
    return formatText(texts::kTimeoutSeconds, static_cast<double>(tenths) / 10.0);
}

TimeoutSlider TimeoutSlider::withTenths(const Timeout& timeout) {
    TimeoutSlider slider;
    slider.timeout_ = timeout;
    return slider;
}

TimeoutSlider TimeoutSlider::atPosition(const Timeout& timeout) {
    TimeoutSlider slider;
    slider.timeout_.on = timeout.on;
    // Integer division rounds down to a whole position: 12 tenths become 10.
    slider.timeout_.tenths = (timeout.tenths / kTenthsPerPosition) * kTenthsPerPosition;
    return slider;
}

int TimeoutSlider::position() const {
    return std::clamp(timeout_.tenths / kTenthsPerPosition, kMin, kMax);
}

void TimeoutSlider::move(int position) {
    timeout_.tenths = std::clamp(position, kMin, kMax) * kTenthsPerPosition;
}

void TimeoutSlider::reset(bool on) {
    timeout_.tenths = kDefaultTenths;
    timeout_.on = on;
}

} // namespace trimbelo
