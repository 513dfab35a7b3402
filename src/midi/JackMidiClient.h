#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace trimbelo::midi {

// One libjack client of ours with all its MIDI ports, for the work that RtMidi's one
// client per port cannot do: an input forwarded to an output inside the process callback,
// so that a message leaves in the cycle it arrived. The ports are registered once, before
// the client starts, and keep their names while they connect elsewhere.
//
// The process callback only moves bytes: sends from other threads wait in a queue of their
// own port and go out at the start of the next cycle, and what the inputs receive goes
// into one queue, sized in advance, that a thread of the client's own empties into the
// receivers. When the server goes away the client is marked dead and its calls do
// nothing; the close is the same as ever (JackCalls), with a time limit.
class JackMidiClient {
public:
    using Receiver = std::function<void(std::span<const std::uint8_t> message)>;
    using Port = std::size_t;

    // A client named name (JACK renames it when the name is taken); null when no server
    // answers, with the reason in *error. A public name is guarded while it opens.
    static std::unique_ptr<JackMidiClient> open(const std::string& name, std::string* error,
                                                bool publicName = true);
    // Deactivates before the close unregisters the ports, so that no callback runs on half
    // of it; a close that does not end in time leaves what the callback uses behind.
    ~JackMidiClient();
    JackMidiClient(const JackMidiClient&) = delete;
    JackMidiClient& operator=(const JackMidiClient&) = delete;

    // Before start(): the ports. An input's receiver sees every message it receives.
    std::optional<Port> addInput(const std::string& portName, Receiver receiver = {});
    std::optional<Port> addOutput(const std::string& portName);
    // Every message input from receives is written to output to in the same cycle while
    // forwarding is on.
    void forward(Port from, Port to);
    void setForwarding(bool on);
    bool start();

    // The client's name as JACK gave it.
    const std::string& name() const { return name_; }
    // Whether the server is still there.
    bool alive() const;
    // The server is known to have gone (the port watcher saw it before libjack said so):
    // the client is never touched again, and its callback calls nothing of its owner's.
    void abandon();
    // Messages the inputs dropped because the receivers fell behind (the queue was full),
    // and whether a callback of libjack's met an exception.
    std::uint64_t droppedMessages() const;
    bool callbackFailed() const;

    // The other clients' MIDI ports that an input of ours can connect to (their outputs),
    // or an output of ours (their inputs), in JACK's order.
    std::vector<std::string> otherPorts(bool forInput) const;
    // Whether fullName is such a port. A hit reads only the slots up to it, where a
    // listing reads every slot of the server, a page each (tens of ms on a large server).
    bool isOtherPort(bool forInput, const std::string& fullName) const;

    // Connects the port to the named port of another client, after disconnecting it from
    // everything else. A port whose client is not active yet (a program registers its
    // ports before it activates) is connected by the client's own thread once it is, for a
    // moment; true then too. False when the other port is not there or refused.
    bool connect(Port port, const std::string& other);
    void disconnect(Port port);

    // Queues complete messages, each as its own event, for the next cycle. False when the
    // queue is full or the client dead.
    bool send(Port port, std::span<const std::uint8_t> message);
    // Returns once everything queued on port has been written and its cycle has ended (or
    // the server has gone).
    void drain(Port port);

    // A message held for output to until a message on input from that accepts takes (with
    // key) arrives: it then goes out in that cycle, ahead of what the queue holds. accepts
    // runs in the process callback and must only read the message. One at a time, from one
    // thread at a time; false when the last one is still going out or it is too long.
    using Release = bool (*)(std::span<const std::uint8_t> message, std::uint64_t key);
    bool stage(Port from, Port to, std::span<const std::uint8_t> message, Release accepts,
               std::uint64_t key);
    // Withdraws it: true when it has gone out, false when it never will.
    bool withdrawStaged();

private:
    struct PortState;
    // What libjack's callbacks touch: it outlives the client when a close does not end.
    struct Shared;
    JackMidiClient(void* client, std::string name);
    PortState* state(Port port) const;
    bool tryConnect(Port port, const std::string& other);
    void deliver();
    // On the client's thread: connections waiting for their other client to activate.
    // True while some still wait.
    bool retryConnects();

    struct PendingConnect {
        Port port;
        std::string other;
        std::chrono::steady_clock::time_point until;
    };

    void* client_; // jack_client_t
    std::string name_;
    Shared* shared_;
    std::vector<Receiver> receivers_; // by port; the delivery thread's once started
    std::mutex connectMutex_;         // pending_, and every connect and disconnect
    std::vector<PendingConnect> pending_;
    std::thread delivery_;
    std::atomic<bool> started_{false};
};

} // namespace trimbelo::midi
