/*
 * Lists, opens and closes ports for both directions through the RtMidi object that a derived port
 * hands to adopt(). Opening works on a filtered list, whose positions are translated to RtMidi's
 * own numbers. Errors, whether thrown or reported by callback, all end in recordError(), so
 * callers see a false result, a text and a higher count. A non-empty connectedName_ is what marks
 * the port as open.
 */
#include "MidiPort.h"

#include "MidiPortNames.h"
#include "common/CallbackGuard.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace trimbelo::midi {

MidiPort::MidiPort(MidiApi api, std::string clientName)
    : api_(api), clientName_(std::move(clientName)) {
    quietMidiLibraries();
}

MidiPort::~MidiPort() = default;

bool MidiPort::systemPresent() {
    // RtMidi would say so itself on stderr, before its error callback can be set.
    if (api_ == MidiApi::Alsa && !alsaAvailable()) {
        recordError("the ALSA sequencer is not available");
        return false;
    }
    if (api_ == MidiApi::Jack && !jackServerRunning()) {
        recordError("no JACK server is running");
        return false;
    }
    return true;
}

// From here on RtMidi calls onError() instead of throwing or printing. The callback holds this
// object's address, so the RtMidi object must not outlive the port.
void MidiPort::adopt(RtMidi* rt) {
    rt_ = rt;
    if (rt_) {
        rt_->setErrorCallback([](RtMidiError::Type type, const std::string& text,
                                 void* self) { onError(static_cast<int>(type), text, self); },
                              this);
    }
}

void MidiPort::onError(int, const std::string& text, void* self) {
    // Keeping the text allocates; should that fail, the error is at least counted.
    auto* port = static_cast<MidiPort*>(self);
    callGuarded([&] { port->recordError(text); },
                [port](std::string_view) { ++port->errorCount_; });
}

void MidiPort::recordError(const std::string& text) {
    {
        const std::lock_guard lock(errorMutex_);
        lastError_ = text;
    }
    // Raised after the text is stored: if storing throws, onError()'s fallback counts the error,
    // and it is not counted twice.
    ++errorCount_;
}

std::string MidiPort::lastError() const {
    const std::lock_guard lock(errorMutex_);
    return lastError_;
}

// Fills numbers and names in step, so one position serves both. If RtMidi has our own port at 0
// and others at 1 and 2, the numbers are {1, 2} and position 0 means RtMidi's port 1. An error
// midway keeps what was gathered so far.
std::vector<unsigned> MidiPort::listedPortNumbers(std::vector<std::string>* names) {
    std::vector<unsigned> numbers;
    if (!rt_) {
        return numbers;
    }
    try {
        const unsigned count = rt_->getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = rt_->getPortName(i);
            // A port that went away between count and name gives "".
            if (name.empty() || isOwnPort(name, clientName_)) {
                continue;
            }
            numbers.push_back(i);
            if (names != nullptr) {
                names->push_back(std::move(name));
            }
        }
    } catch (const RtMidiError& e) {
        recordError(e.getMessage());
    }
    return numbers;
}

std::vector<std::string> MidiPort::portNames() {
    std::vector<std::string> names;
    listedPortNumbers(&names);
    return names;
}

// Two passes, so that an exact name wins over an earlier port that differs only in its address.
// With "Synth 20:0" and "Synth 24:0" listed, asking for "Synth 24:0" gives 1, while "Synth 28:0"
// matches neither exactly and gives 0.
std::optional<std::size_t> MidiPort::findPort(const std::string& name) {
    const std::vector<std::string> names = portNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (sameDevice(names[i], name)) {
            return i;
        }
    }
    return std::nullopt;
}

bool MidiPort::isOpen() const {
    return !connectedName_.empty();
}

void MidiPort::close() {
    disconnect();
}

void MidiPort::disconnect() {
    if (rt_) {
        try {
            rt_->closePort();
        } catch (const RtMidiError& e) {
            recordError(e.getMessage());
        }
    }
    connectedName_.clear();
}

bool MidiPort::openListed(std::size_t index, const std::string& ownPortName) {
    disconnect();
    std::vector<std::string> names;
    std::vector<unsigned> numbers = listedPortNumbers(&names);
    // Without an RtMidi object the list is empty, so every index ends here and rt_ can be used
    // freely below.
    if (index >= numbers.size()) {
        recordError("no MIDI port " + std::to_string(index));
        return false;
    }
    const std::string wanted = names[index];
    // RtMidi opens by its own number and lists the ports again to find it: a port that
    // comes or goes meanwhile (another program starting) shifts the numbers. So the
    // number is checked against a listing after the open, and the open tried again a
    // little later.
    constexpr int kAttempts = 10;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const unsigned number = numbers[index];
        try {
            rt_->openPort(number, ownPortName);
        } catch (const RtMidiError& e) {
            recordError(e.getMessage());
        }
        // The open itself failed, and RtMidi's error is already recorded; only a wrong match is
        // worth another try.
        if (!rt_->isPortOpen()) {
            return false;
        }
        names.clear();
        numbers = listedPortNumbers(&names);
        const auto at = std::find(names.begin(), names.end(), wanted);
        // The name must still stand at the number that was opened. If it was opened as 2 and is
        // now listed as 1, a port before it has gone and the connection may be to another one.
        if (at != names.end() && numbers[static_cast<std::size_t>(at - names.begin())] == number) {
            connectedName_ = wanted;
            return true;
        }
        disconnect();
        if (at == names.end()) {
            break; // it has gone
        }
        // A position in the fresh listing, which the next round turns into RtMidi's number.
        index = static_cast<std::size_t>(at - names.begin());
        // Waits 5 ms, then 10, up to 50: at most 275 ms over the ten attempts, on the caller's
        // thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * (attempt + 1)));
    }
    recordError("the MIDI port " + wanted + " could not be told apart from others");
    return false;
}

bool MidiPort::openNamed(const std::string& name, const std::string& ownPortName) {
    const std::optional<std::size_t> index = findPort(name);
    if (!index) {
        // A name that isn't found also ends the earlier connection, as a failed openListed() does.
        disconnect();
        recordError("no MIDI port named " + name);
        return false;
    }
    return openListed(*index, ownPortName);
}

bool MidiPort::openVirtualPort(const std::string& portName) {
    disconnect();
    if (!rt_) {
        return false;
    }
    // Errors from before this open must not count against it, hence a comparison and not a test
    // for zero.
    const unsigned errorsBefore = errorCount();
    try {
        rt_->openVirtualPort(portName);
    } catch (const RtMidiError& e) {
        recordError(e.getMessage());
    }
    // RtMidi does not count a virtual port as open, so only its errors tell.
    if (errorCount() != errorsBefore) {
        disconnect();
        return false;
    }
    connectedName_ = portName;
    return true;
}

} // namespace trimbelo::midi
