#pragma once

#include "audition/AuditionPlayer.h"

#include <cstdint>
#include <span>

namespace trimbelo {

struct ConfigurationDocument;
class Prompter;

// What the audition dialog does, without the window: the dialog forwards its opening,
// slider moves, timer notices and closing here.
class AuditionSession {
public:
    AuditionSession(ConfigurationDocument& doc, std::span<const std::uint8_t> record,
                    const UserSequenceBlock* block, MidiSink& sink, AuditionTimer& timer,
                    Prompter& prompter);

    // Starts from the start state and sets the synthesiser up. False when the set-up
    // failed (the user has been told); the dialog then closes at once.
    bool open();
    // The slider at 0-100: plays the matching level and returns it.
    int sliderMoved(int position);
    void timerFired();
    // Sets the synthesiser up again, which silences every note.
    void close();

private:
    ConfigurationDocument& doc_;
    MidiSink& sink_;
    AuditionTimer& timer_;
    Prompter& prompter_;
    AuditionPlayer player_;
};

} // namespace trimbelo
