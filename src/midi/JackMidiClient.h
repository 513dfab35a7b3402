#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo::midi {

// One libjack client of ours with all its MIDI ports, for the work that RtMidi's one
// client per port cannot do: an input forwarded to an output inside the process callback,
// so that a message leaves in the cycle it arrived. The ports are registered once, before
// the client starts, and keep their names while they connect elsewhere.
//
// The process callback takes no lock: sends from other threads wait in a queue of their
// own port and go out at the start of the next cycle. Receivers are called on JACK's
// process thread. When the server goes away the client is marked dead and never touched
// again, since libjack frees what its calls would need.
class JackMidiClient {
public:
    using Receiver = std::function<void(std::span<const std::uint8_t> message)>;
    using Port = std::size_t;

    // A client named name (JACK renames it when the name is taken); null when no server
    // answers, with the reason in *error.
    static std::unique_ptr<JackMidiClient> open(const std::string& name, std::string* error);
    // Deactivates before the close unregisters the ports, so that no callback runs on half
    // of it; when the server died it lets the client be.
    ~JackMidiClient();
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    // Before start(): the ports. An input's receiver sees every message it receives.
    std::optional<Port> addInput(const std::string& portName, Receiver receiver = {});
    std::optional<Port> addOutput(const std::string& portName);
    // Every message input from receives is written to output to in the same cycle while
    // forwarding is on.
    void forward(Port from, Port to);
    void setForwarding(bool on) { forwarding_.store(on); }
    // For a client that answers what it receives on another thread (a request for each
    // reply): after a cycle's input has been handed over, the process callback waits up
    // to a quarter of the period for a send to go out in the same cycle, not the next.
    void setAnswerWait(bool on) { answerWait_.store(on); }
    bool start();

    // The client's name as JACK gave it.
    const std::string& name() const { return name_; }
    // Whether the server is still there.
    bool alive() const { return !dead_.load(); }
    // The server is known to have gone (the port watcher saw it before libjack said so):
    // the client is never touched again, and its callback calls nothing of its owner's.
    void abandon() { dead_.store(true); }

    // The other clients' MIDI ports that an input of ours can connect to (their outputs),
    // or an output of ours (their inputs), in JACK's order.
    std::vector<std::string> otherPorts(bool forInput) const;
    // Whether fullName is such a port. A hit reads only the slots up to it, where a
    // listing reads every slot of the server, a page each (tens of ms on a large server).
    bool isOtherPort(bool forInput, const std::string& fullName) const;

    // Connects the port to the named port of another client, after disconnecting it from
    // everything else.
    bool connect(Port port, const std::string& other);
    void disconnect(Port port);

    // Queues complete messages, each as its own event, for the next cycle. False when the
    // queue is full or the client dead.
    bool send(Port port, std::span<const std::uint8_t> message);
    // Returns once everything queued on port has been written and its cycle has ended (or
    // the server has gone).
    void drain(Port port);

private:
    struct PortState;
    JackMidiClient(void* client, std::string name);
    void process(std::uint32_t frames);
    void waitForAnswer(std::uint32_t frames);
    PortState* state(Port port) const;

    void* client_; // jack_client_t
    std::string name_;
    std::vector<std::unique_ptr<PortState>> ports_;
    std::atomic<bool> forwarding_{false};
    std::atomic<bool> answerWait_{false};
    std::atomic<bool> dead_{false};
    std::atomic<bool> started_{false};
    std::atomic<std::uint64_t> cycles_{0};
};

} // namespace trimbelo::midi
