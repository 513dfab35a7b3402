/*
 * Puts a piano keyboard into a sunken frame and offers two links between keyboards and channels:
 * signals that drive a row's lamps, and a callback that lists a chord's channels.
 */
#include "widgets/KeyboardFrame.h"

#include "editors/chord/ChordNotes.h"
#include "widgets/ChannelButtonRow.h"

#include <QVBoxLayout>

namespace trimbelo::gui {

KeyboardFrame::KeyboardFrame(PianoKeyboard::Config config, QWidget* parent) : QFrame(parent) {
    setObjectName("keyboardFrame");
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    keyboard_ = new PianoKeyboard(std::move(config), this);
    layout->addWidget(keyboard_);
}

void KeyboardFrame::driveLamps(ChannelButtonRow* lamps) {
    // With the row as context object, Qt drops the connection when the row is destroyed, so the
    // captured pointer is not used after that.
    connect(keyboard_, &PianoKeyboard::ChannelIndicatorOn, lamps,
            [lamps](int c) { lamps->setLamp(c, true); });
    connect(keyboard_, &PianoKeyboard::ChannelIndicatorOff, lamps,
            [lamps](int c) { lamps->setLamp(c, false); });
}

std::function<std::vector<int>()> channelsOfNotes(std::function<const ChordNotes&()> notes) {
    // Channels come in chord order and are not merged: two notes on channel 3 give 3 twice.
    return [notes = std::move(notes)] {
        std::vector<int> channels;
        for (const ChordNote& n : notes().notes()) {
            channels.push_back(n.channel());
        }
        return channels;
    };
}

} // namespace trimbelo::gui
