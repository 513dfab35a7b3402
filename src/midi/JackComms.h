#pragma once

#include "CommsEndpoints.h"
#include "JackMidiClient.h"

#include "common/ResultCodes.h"
#include "device/Protocol.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace trimbelo::midi {

// The communications input and output on JACK: one client of ours with both ports, so
// that a request goes out at the start of the next cycle and the reply is handed over in
// the process callback that sees it (RtMidi queues on both sides, a period each). The
// same client lists the other programs' ports and tells whether the server runs: a
// command that lists or asks the box opens this one client and nothing else.
class JackComms {
public:
    // Opens the client; when no server answers it lists nothing and opens nothing.
    JackComms(const std::string& clientName, CommsReceiver receiver);
    ~JackComms();
    JackComms(const JackComms&) = delete;
    JackComms& operator=(const JackComms&) = delete;

    bool available() const { return client_ != nullptr; }
    // The other programs' ports that the input (or the output) can connect to.
    std::vector<std::string> portNames(bool forInput) const;
    // Whether fullName is one of them, found without listing them all.
    bool hasPort(bool forInput, const std::string& fullName) const;

    bool open(bool input, const std::string& deviceName);
    void close(bool input);
    bool isOpen(bool input) const { return !connected_[input ? 0 : 1].empty(); }
    // Complete messages on the output, each as its own event.
    Result send(std::span<const std::uint8_t> bytes);
    // One System Exclusive request that the process callback sends as soon as the input
    // brings a message that checkReply accepts as after's reply (Transport::stage); both
    // ports must be open.
    bool stage(std::span<const std::uint8_t> request, ExpectedReply after);
    bool withdrawStaged();
    const std::string& lastError() const { return error_; }

private:
    bool started();

    std::string clientName_;
    CommsReceiver receiver_;
    bool portsMade_ = false;
    std::unique_ptr<JackMidiClient> client_;
    std::string connected_[2]; // input, output
    std::string error_;
};

} // namespace trimbelo::midi
