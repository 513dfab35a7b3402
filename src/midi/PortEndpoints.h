#pragma once

#include "AuditionOutput.h"
#include "CommsEndpoints.h"
#include "JackComms.h"
#include "MidiApi.h"
#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <memory>
#include <string>
#include <vector>

namespace trimbelo::midi {

// The communications input on a port of the MIDI system: System Exclusive only. On JACK
// it shares one client with the output (JackComms); elsewhere it is an RtMidi port.
class PortCommsInput : public CommsInput {
public:
    PortCommsInput(MidiApi api, const std::string& clientName, CommsReceiver receiver,
                   std::shared_ptr<JackComms> jack = nullptr);

    // The MIDI system's inputs, our own left out.
    std::vector<std::string> portNames();
    // Whether fullName is one of them, where that can be told without listing them all
    // (JACK); false otherwise.
    bool hasPort(const std::string& fullName) const;

    bool open(const std::string& deviceName) override;
    void close() override;
    bool isOpen() const override;
    void flushReceived() override {} // the MIDI system delivers as messages come
    std::string lastError() const override;

private:
    std::shared_ptr<JackComms> jack_;
    std::unique_ptr<MidiInputPort> port_;
    CommsReceiver receiver_;
};

// The communications output on a port of the MIDI system.
class PortCommsOutput : public CommsOutput {
public:
    PortCommsOutput(MidiApi api, const std::string& clientName,
                    std::shared_ptr<JackComms> jack = nullptr);

    std::vector<std::string> portNames();
    bool hasPort(const std::string& fullName) const;

    bool open(const std::string& deviceName) override;
    void close() override;
    bool isOpen() const override;
    Result send(std::span<const std::uint8_t> bytes) override;
    // On JACK only: its process callback lets the request go.
    bool stage(std::span<const std::uint8_t> request, ExpectedReply after) override;
    bool withdrawStaged() override;
    std::string lastError() const override;

private:
    std::shared_ptr<JackComms> jack_;
    std::unique_ptr<MidiOutputPort> port_;
};

// The audition output on a port of the MIDI system. Its client is made at the first open,
// so that a program that never auditions (the command line) never makes it.
class PortAudition : public AuditionOutput {
public:
    PortAudition(MidiApi api, std::string clientName);

    bool open(const std::string& deviceName) override; // opens afresh
    void close() override;                             // resets the device first
    bool isOpen() const override { return port_ && port_->isOpen(); }
    Result send(std::span<const std::uint8_t> bytes) override;
    std::string lastError() const override;

private:
    MidiApi api_;
    std::string clientName_;
    std::unique_ptr<MidiOutputPort> port_;
};

// No audition device: opening it succeeds, and nothing sounds.
class NoAudition : public AuditionOutput {
public:
    bool open(const std::string&) override { return true; }
    void close() override {}
    bool isOpen() const override { return false; }
    Result send(std::span<const std::uint8_t>) override { return Result::SendDeviceNotOpen; }
    std::string lastError() const override { return {}; }
};

} // namespace trimbelo::midi
