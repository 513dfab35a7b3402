#pragma once

#include <string>

namespace trimbelo {

// The "Note velocity" slider (1-127, a tick every 10) and its read-only number box.
class VelocitySlider {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 127;
    static constexpr int kTick = 10;
    static constexpr int kDefault = 100;

    int position() const { return position_; }
    // Moves the slider; a value outside 1-127 is brought into range, so a foreign record
    // never gives the slider a value it cannot show.
    void move(int position);
    // What the number box shows: "%d".
    std::string text() const;

private:
    int position_ = kDefault;
};

} // namespace trimbelo
