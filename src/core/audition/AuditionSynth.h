#pragma once

#include "audition/MidiSink.h"

#include <string>

namespace trimbelo {

// An audition output that runs inside the program (the built-in synthesiser), so that the
// MIDI ports can offer it beside the real outputs without knowing how it sounds. It plays
// only once started; a start may fail, and starting again retries.
class AuditionSynth : public MidiSink {
public:
    // True when running; otherwise nothing is left open and failureText() says why.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The message for the user after a failed start ("The built-in synthesiser cannot
    // start: ..."), "" otherwise.
    virtual const std::string& failureText() const = 0;
};

} // namespace trimbelo
