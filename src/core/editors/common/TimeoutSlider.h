#pragma once

#include <cstdint>
#include <string>

namespace trimbelo {

// The `timeout` byte: bit 7 set means no time-out; bits 0-6 keep the time-out in tenths
// of a second either way.
struct Timeout {
    bool on = false;
    int tenths = 10;
};

Timeout decodeTimeout(std::uint8_t byte);
// Tenths are kept to bits 0-6.
std::uint8_t encodeTimeout(const Timeout& timeout);

// "%03.1f" of tenths / 10: "1.0" for 10, "0.5" for 5.
std::string timeoutText(int tenths);

// The "Timeout" group of the advanced dialogs: a slider of positions 1-10 between "0.5sec"
// and "5sec" (a position is 5 tenths), its text box, and "Timeout On".
class TimeoutSlider {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 10;
    static constexpr int kTenthsPerPosition = 5;
    static constexpr int kDefaultTenths = 10;

    // Opens on a time-out as it stands (the box shows it even when it is no multiple of
    // half a second; the slider shows tenths / 5).
    static TimeoutSlider withTenths(const Timeout& timeout);
    // Opens on the slider position of a time-out, (tenths / 5); the time-out becomes
    // position x 5 at once.
    static TimeoutSlider atPosition(const Timeout& timeout);

    // Where the slider stands (tenths / 5), kept within 1-10 for the control.
    int position() const;
    int tenths() const { return timeout_.tenths; }
    bool on() const { return timeout_.on; }
    const Timeout& timeout() const { return timeout_; }

    // The slider moved: the time-out becomes position x 5 (position brought into 1-10).
    void move(int position);
    void setOn(bool on) { timeout_.on = on; }
    // "Defaults" of the dialogs: 1.0 s (slider 2), with "Timeout On" as given.
    void reset(bool on);
    // What the text box shows.
    std::string text() const { return timeoutText(timeout_.tenths); }

private:
    Timeout timeout_;
};

} // namespace trimbelo
