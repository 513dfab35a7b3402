#pragma once

#include "DeviceFollower.h"
#include "DeviceLists.h"
#include "MidiApi.h"
#include "PortEndpoints.h"
#include "PortWatcher.h"
#include "SynthAudition.h"
#include "VirtualBoxEndpoints.h"

#include "audition/AuditionSynth.h"
#include "audition/MidiSink.h"
#include "common/Prompter.h"
#include "common/ResultCodes.h"
#include "device/DeviceChoice.h"
#include "device/Transport.h"
#include "settings/DeviceSettings.h"
#include "settings/SettingsStore.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo::midi {

// The three MIDI endpoints of the program: the communications input (System Exclusive
// only) and output that reach the box, each a port of the MIDI system or the built-in
// virtual box, and the audition output, a port, the built-in synthesiser or none. It owns
// the device choice (stored under InDevice, OutDevice and AuditionDevice with the names
// beside them; its rules and messages are DeviceChoice's), opening and closing, and the
// send operations; the request/reply exchange runs on top of it as its Transport. All operations
// run on one thread (the user interface's, or the command line's); only the receiver is called from
// the MIDI system's thread.
class MidiPorts : public Transport {
public:
    struct Options {
        std::string clientName = "Blent"; // our client in the MIDI system
        std::optional<MidiApi> api;       // asked for (command line); else the stored one
        std::string virtualCardPath;      // the built-in virtual box's card file
        bool debugInfo = false;           // "-debuginfo": show the system's open errors
        // The built-in synthesiser, offered as the last audition device (kBuiltInSynthDevice);
        // null when the program has none. It must outlive the ports.
        AuditionSynth* auditionSynth = nullptr;
    };

    MidiPorts(SettingsStore& settings, Prompter& prompter, Options options);
    ~MidiPorts() override;
    MidiPorts(const MidiPorts&) = delete;
    MidiPorts& operator=(const MidiPorts&) = delete;

    // Chooses the MIDI system (the one asked for, the stored MidiApi, else ALSA when it is
    // there, else JACK) and makes the three ports. Always Success: a missing MIDI system
    // leaves only the virtual devices. The devices are listed by buildDeviceMenus.
    Result initPorts();
    MidiApi api() const { return api_; }

    // The command line's way round the listing, after initPorts: chooses the comms input
    // and output by the full names of their ports (as listed or stored) when the MIDI
    // system can tell without listing every port that both are there (JACK, where a
    // listing costs a command more than its exchange). The lists then hold those two
    // alone. False, with nothing chosen, otherwise: buildDeviceMenus and a choice then.
    bool chooseCommsByName(const std::string& input, const std::string& output);

    // Lists the devices afresh and reads the stored choice. NoMidiDevice when the MIDI
    // system offers no input or no output of its own; the lists then hold the virtual
    // devices, which work all the same. On a first start the built-in synthesiser is
    // started and becomes the audition device when it can; otherwise it is "(none)".
    Result buildDeviceMenus();
    const DeviceLists& devices() const { return lists_; }
    const ChosenDevices& chosen() const { return chosen_; }
    DeviceMenus menus() const;

    // Each opens the chosen device of its role and gives Success or Failed; the audition
    // role with kNoAuditionDevice opens nothing and succeeds, and with kBuiltInSynthDevice
    // starts the synthesiser (kept when it runs already).
    Result openInput();
    Result openOutput();
    Result openAudition();
    // Opens all three and reports each failure as start-up does.
    void openAllPorts();
    Result closeInput();
    Result closeOutput();
    Result closeAudition(); // turns every note off first
    Result closeAllPorts();
    bool inputOpen() const;
    bool outputOpen() const;
    bool auditionOpen() const;

    // The Setup menu's choices, with their conflict rules and messages. The new index stays
    // chosen even when its device fails to open, except for the built-in synthesiser: it
    // has no conflicts, and when it cannot start its message is shown and the previous
    // audition device stays chosen and open (Failed). Choosing it again starts it afresh.
    Result selectInputDevice(std::uint32_t index);
    Result selectOutputDevice(std::uint32_t index);
    Result selectAuditionDevice(std::uint32_t value);

    // A choice made without menus or messages (the command line); opens nothing.
    void chooseDevices(const ChosenDevices& devices);

    // From now on changed is called, on the watcher's own thread, whenever ports come or go
    // or the MIDI system itself goes or comes back; the owner then calls followDevices on
    // the thread of the other operations; an empty changed stops the watching. Meanwhile a request
    // on a comms device that has gone fails at once (SendDeviceNotOpen) instead of waiting for its
    // replies.
    void watchPorts(std::function<void()> changed);
    // Lists the devices afresh (with new ports when the MIDI system went or came back),
    // carries the choice over by name, closes the chosen devices that went (they stay
    // chosen, as missing) and opens the missing ones that came back. What changed.
    std::vector<RoleChange> followDevices();
    // The names the choice stands for, a missing device's included.
    const ChosenNames& chosenNames() const { return names_; }
    // The names of the chosen devices that are missing now.
    std::vector<std::string> missingDevices() const;

    // At exit: stores the choice, closes everything.
    Result shutdownPorts();

    // One System Exclusive request on the communications output; returns when it has gone.
    Result sendSysEx(std::span<const std::uint8_t> bytes);
    // Complete MIDI messages on the audition output.
    Result sendAudition(std::span<const std::uint8_t> bytes);
    // The audition output as a sink for the players.
    MidiSink& auditionSink() { return auditionSink_; }

    // The built-in box when it has been made (for its faults, card and monitor), else null.
    VirtualTrimbelo* builtInBox() { return virtualBox_.box(); }
    const std::string& virtualCardPath() const { return options_.virtualCardPath; }
    const std::string& clientName() const { return options_.clientName; }

    // Transport: sendSysEx, and the System Exclusive messages that arrive on the
    // communications input (short messages are ignored), on the MIDI system's thread or
    // the virtual box's.
    Result send(std::span<const std::uint8_t> message) override { return sendSysEx(message); }
    void setReceiveCallback(ReceiveCallback callback) override;
    void flushReceived() override;
    // On the comms output that takes it (JACK's); withdrawn from that same output, on the
    // thread that delivers the replies too.
    bool stage(std::span<const std::uint8_t> request, ExpectedReply after) override;
    bool withdrawStaged() override;

    // Why the chosen comms device did not open: the MIDI system's last error, or the card
    // file's for the virtual box ("" when none).
    std::string inputError() const;
    std::string outputError() const;

private:
    class AuditionSink : public MidiSink {
    public:
        explicit AuditionSink(MidiPorts& ports) : ports_(ports) {}
        Result send(std::span<const std::uint8_t> bytes) override {
            return ports_.sendAudition(bytes);
        }

    private:
        MidiPorts& ports_;
    };

    void onMidiInput(std::span<const std::uint8_t> message);
    void makePorts();
    void listPorts();
    void abandonPorts();
    void stopWatching();
    // names_ for the roles whose device is listed (a missing one keeps its name).
    void rememberNames();
    // The comms ports open now, for the watcher's thread.
    void noteConnected();
    void onPortsChanged(const PortSnapshot& snapshot);
    bool commsMissing() const;
    Result openRole(DeviceRole role);
    void closeRole(DeviceRole role);
    // The endpoint that serves the chosen device of each role (null: no port to serve it).
    CommsInput* inputEndpoint();
    CommsOutput* outputEndpoint();
    AuditionOutput* auditionEndpoint(std::uint32_t value);
    const AuditionOutput* auditionEndpoint(std::uint32_t value) const;
    void closeAuditionsBut(const AuditionOutput* kept);
    void report(const Message& message) { prompter_.show(message); }
    std::string auditionFailure() const;

    SettingsStore& settings_;
    Prompter& prompter_;
    Options options_;
    DeviceChoice choice_;
    MidiApi api_ = MidiApi::Alsa;
    DeviceSettings stored_;
    DeviceLists lists_ = DeviceLists::of({}, {});
    ChosenDevices chosen_;
    ChosenNames names_;

    // Shared with the watcher's thread.
    std::mutex watchMutex_;
    std::function<void()> portsChanged_;
    bool systemChanged_ = false;
    bool systemPresent_ = true;
    std::string connectedIn_;
    std::string connectedOut_;
    std::atomic<bool> commsLost_{false};

    std::atomic<CommsOutput*> stagedOn_{nullptr};
    std::mutex receiverMutex_; // never held while a port opens or closes
    ReceiveCallback receiver_;
    AuditionSink auditionSink_{*this};

    // Declared after the receiver: their threads call it, and they go first.
    NoAudition noAudition_;
    std::unique_ptr<SynthAudition> synthAudition_;
    std::unique_ptr<PortAudition> portAudition_;
    std::unique_ptr<PortCommsOutput> portOutput_;
    std::unique_ptr<PortCommsInput> portInput_;
    VirtualBoxEndpoints virtualBox_;
    // Last: it goes first, and its thread uses the members above.
    std::unique_ptr<PortWatcher> watcher_;
};

} // namespace trimbelo::midi
