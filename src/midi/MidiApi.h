#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trimbelo::midi {

// The MIDI systems the ports can use.
enum class MidiApi { Alsa, Jack };

// "alsa" and "jack", as the setting and the command line spell them.
std::string_view apiName(MidiApi api);
std::optional<MidiApi> parseApi(std::string_view name);

// Whether the ALSA sequencer can be opened, and whether a JACK server answers (the one
// JACK_DEFAULT_SERVER names, else the default). Neither writes anything to stderr.
bool alsaAvailable();
bool jackServerRunning();
// The JACK server our clients meet: the one JACK_DEFAULT_SERVER names, else "default".
std::string jackServerName();
// The server of a MIDI system that a box's port is on, for its lock: the JACK server's
// name, on PipeWire's JACK (which ignores JACK_DEFAULT_SERVER) the graph's socket; "" for
// ALSA (one sequencer a machine).
std::string midiServerName(MidiApi api);
// Whether the JACK library in this process is PipeWire's (asked without a client).
bool jackIsPipeWire();
// Each JACK server is probed once, and again only after this: the port watcher calls it
// when the server has gone or come back.
void forgetMidiSystemProbes();
// A client of ours that opened (or failed to) answers the probe for the server of this
// moment, so that no probe of its own need be made.
void noteJackServerAnswer(bool running);
// The answer known for the current server (a probe's or a client's open), without asking.
std::optional<bool> knownJackServerAnswer();

// The running JACK server's period: frames per cycle and frames per second.
struct JackPeriod {
    unsigned frames = 0;
    unsigned sampleRate = 0;
    double seconds() const { return sampleRate == 0 ? 0.0 : double(frames) / sampleRate; }
};
std::optional<JackPeriod> jackPeriod();

// The MIDI system to use: the one asked for, else ALSA when it is there, else JACK.
MidiApi chooseApi(std::optional<MidiApi> asked);

// Keeps the messages that libasound and libjack print themselves off standard error; the
// ports call it before they touch either library.
void quietMidiLibraries();

} // namespace trimbelo::midi
