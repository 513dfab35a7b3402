#pragma once

#include "LinkDevices.h"
#include "MidiApi.h"
#include "PortWatcher.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

namespace trimbelo::midi {
class JackMidiClient;
class MidiInputPort;
class MidiOutputPort;
} // namespace trimbelo::midi

namespace trimbelo::link {

// The link. On JACK it is one client of our own with its three ports, the input forwarded
// to the output inside JACK's process callback, so that a message leaves in the cycle it
// arrived; elsewhere it is RtMidi's plain ports. Every message that reaches the input, System
// Exclusive and real time included, is forwarded on the MIDI input thread while the link
// is on, so that a menu or a message box on the GUI thread never stalls it.
//
// On RtMidi the output is swapped under a lock that the input thread takes for each message; ports
// are always opened and closed outside that lock (JACK waits for the process thread when
// a port closes, and the process thread may be the one waiting for the lock). Each open
// makes a fresh port object, so that a callback still running on an old port can only
// ever see a live link.
class Link : public LinkDevices {
public:
    struct Options {
        midi::MidiApi api = midi::MidiApi::Alsa;
        std::string clientName = "Conduo";
        bool testMode = false;
    };

    explicit Link(Options options);
    ~Link() override;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    std::vector<std::string> inputNames() override;
    std::vector<std::string> outputNames() override;
    bool openInput(const std::string& name) override;
    void closeInput() override;
    bool openOutput(const std::string& name) override;
    void closeOutput() override;
    bool openComms(const std::string& name) override;
    void closeComms() override;
    void setLinkOn(bool on) override;
    bool linkOn() const override { return linkOn_.load(); }
    LinkSendResult sendStatusRequest() override;
    void setStatusReplyHandler(StatusReplyHandler handler) override;
    void watchPorts(std::function<void()> changed) override;
    bool dropDeadPorts() override;

    // What the input callback does with one message; public so that tests can feed the
    // link without a MIDI system.
    void receive(std::span<const std::uint8_t> message);

    bool inputOpen() const;
    bool outputOpen() const;
    bool commsOpen() const;

private:
    bool systemAnswers();
    bool onJack() const { return options_.api == midi::MidiApi::Jack; }
    // The JACK client, made at its first use; null when no server answers.
    midi::JackMidiClient* jackClient();
    // What the JACK input sees besides forwarding it: the test facility's replies.
    void observe(std::span<const std::uint8_t> message);
    std::vector<std::string> ownLeftOut(std::vector<std::string> names) const;
    std::unique_ptr<midi::MidiOutputPort> makeOutput(const std::string& name,
                                                     const std::string& ownPortName);

    Options options_;
    std::atomic<bool> linkOn_{false};
    // The handler against JACK's process thread, which runs while the client is there.
    std::mutex statusMutex_;
    StatusReplyHandler statusReply_;
    std::unique_ptr<midi::MidiInputPort> input_;  // GUI thread only
    std::unique_ptr<midi::MidiOutputPort> comms_; // GUI thread only
    mutable std::mutex outputMutex_;              // the output against the input thread
    std::unique_ptr<midi::MidiOutputPort> output_;
    // JACK: the client and the names its ports are connected to (GUI thread only).
    std::unique_ptr<midi::JackMidiClient> jack_;
    std::string jackInput_;
    std::string jackOutput_;
    std::string jackComms_;
    // What the watcher last said of the MIDI system.
    std::atomic<bool> systemChanged_{false};
    std::atomic<bool> systemPresent_{true};
    // Last: it goes first, and its thread uses the members above.
    std::unique_ptr<midi::PortWatcher> watcher_;
};

// A send result of the MIDI layer in the link's own numbering.
LinkSendResult linkSendResult(Result result);

} // namespace trimbelo::link
