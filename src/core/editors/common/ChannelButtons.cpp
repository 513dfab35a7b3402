/*
 * Keeps the pressed button and the lamps as separate state. A press brings its channel into 0-15,
 * while a lamp call outside that range reads as off or does nothing.
 */
#include "editors/common/ChannelButtons.h"

#include <algorithm>

namespace trimbelo {

namespace {
int clampChannel(int channel) {
    return std::clamp(channel, 0, kChannelButtonCount - 1);
}
} // namespace

int ChannelButtons::channelOfButton(int buttonNumber) {
    return clampChannel(buttonNumber - 1);
}

void ChannelButtons::press(int channel) {
    current_ = clampChannel(channel);
}

void ChannelButtons::pressAlone(int channel) {
    press(channel);
    lampsOff();
    // Takes the clamped current_, so pressAlone(20) lights channel 15.
    setLamp(current_, true);
}

bool ChannelButtons::lit(int channel) const {
    return channel >= 0 && channel < kChannelButtonCount &&
           lamps_[static_cast<std::size_t>(channel)];
}

void ChannelButtons::setLamp(int channel, bool on) {
    if (channel >= 0 && channel < kChannelButtonCount) {
        lamps_[static_cast<std::size_t>(channel)] = on;
    }
}

} // namespace trimbelo
