#pragma once

#include <array>

namespace trimbelo {

inline constexpr int kChannelButtonCount = 16;

// The sixteen channel buttons "1" to "16" with their "In use:" lamps. Channels are 0-15;
// the buttons show 1-16. One button is the pressed one (the current channel); the lamps
// are lit independently (a chord lights every channel it plays, a controller every
// active channel, a scale only its own).
class ChannelButtons {
public:
    // The channel of button "1" to "16"; numbers outside give channel 0 or 15.
    static int channelOfButton(int buttonNumber);

    int current() const { return current_; }
    // Presses the channel's button (0-15; others are brought into range).
    void press(int channel);
    // The editors of one channel: presses its button and lights its lamp alone.
    void pressAlone(int channel);

    bool lit(int channel) const;
    void setLamp(int channel, bool on);
    void lampsOff() { lamps_.fill(false); }
    const std::array<bool, kChannelButtonCount>& lamps() const { return lamps_; }

private:
    int current_ = 0;
    std::array<bool, kChannelButtonCount> lamps_{};
};

} // namespace trimbelo
