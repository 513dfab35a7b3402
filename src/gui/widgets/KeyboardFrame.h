#pragma once

#include "keyboard/PianoKeyboard.h"

#include <QFrame>

#include <functional>
#include <vector>

namespace trimbelo {
class ChordNotes;
}

namespace trimbelo::gui {

class ChannelButtonRow;

// The grey sunken frame in the top left of an editor that holds its piano keyboard.
class KeyboardFrame : public QFrame {
    Q_OBJECT
public:
    KeyboardFrame(PianoKeyboard::Config config, QWidget* parent);

    PianoKeyboard* keyboard() const { return keyboard_; }
    // The keyboard's ChannelIndicatorOn / Off light and put out the row's lamps.
    void driveLamps(ChannelButtonRow* lamps);

private:
    PianoKeyboard* keyboard_;
};

// The channels a keyboard over a chord reports in use: the channel of every note of the
// chord that `notes` gives at the time of asking.
std::function<std::vector<int>()> channelsOfNotes(std::function<const ChordNotes&()> notes);

} // namespace trimbelo::gui
