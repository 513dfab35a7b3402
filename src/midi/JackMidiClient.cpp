#include "JackMidiClient.h"

#include "JackClientLock.h"
#include "MidiApi.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(TRIMBELO_HAVE_JACK)
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#endif

namespace trimbelo::midi {

#if defined(TRIMBELO_HAVE_JACK)

namespace {
// Room for a card's worth of System Exclusive requests waiting for their cycle.
constexpr std::size_t kQueueBytes = 1 << 20;
// What an input forwards beyond what fits in the output's buffer of this cycle waits here
// for the next; the process thread alone touches it.
constexpr std::size_t kOverflowBytes = 1 << 18;
// drain() gives up after this: a server that stopped cycling is as good as gone.
constexpr auto kLongestDrain = std::chrono::seconds(2);
// How long connect() waits for the client of a port that has just come to activate.
constexpr auto kActivationWait = std::chrono::milliseconds(500);

jack_client_t* jackOf(void* client) {
    return static_cast<jack_client_t*>(client);
}
} // namespace

struct JackMidiClient::PortState {
    jack_port_t* port = nullptr;
    bool input = false;
    Receiver receiver;
    std::optional<Port> forwardTo;
    // Output only.
    jack_ringbuffer_t* queue = nullptr;
    std::mutex sendMutex; // between senders; the process thread never takes it
    std::vector<std::uint8_t> overflow;
    std::vector<std::uint8_t> scratch;
    void* buffer = nullptr; // this cycle's
    std::uint32_t lastFrame = 0;
    // The cycle that last took from the queue (process thread writes, drain reads).
    std::atomic<std::uint64_t> takenInCycle{0};

    ~PortState() {
        if (queue != nullptr) {
            jack_ringbuffer_free(queue);
        }
    }
};

std::unique_ptr<JackMidiClient> JackMidiClient::open(const std::string& name, std::string* error) {
    quietMidiLibraries();
    const JackClientLock lock(true, name);
    jack_status_t status{};
    jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (client == nullptr) {
        if (error != nullptr) {
            *error = "no JACK server is running";
        }
        return nullptr;
    }
    std::unique_ptr<JackMidiClient> made(new JackMidiClient(client, jack_get_client_name(client)));
    jack_set_process_callback(
        client,
        [](jack_nframes_t frames, void* self) {
            static_cast<JackMidiClient*>(self)->process(frames);
            return 0;
        },
        made.get());
    jack_on_info_shutdown(
        client,
        [](jack_status_t, const char*, void* self) {
            static_cast<JackMidiClient*>(self)->dead_.store(true);
        },
        made.get());
    return made;
}

JackMidiClient::JackMidiClient(void* client, std::string name)
    : client_(client), name_(std::move(name)) {}

JackMidiClient::~JackMidiClient() {
    if (dead_.load()) {
        // libjack has freed what its own calls need; the client and the port states stay
        // as they are (its threads may still hold them), a few hundred bytes.
        for (auto& state : ports_) {
            static_cast<void>(state.release());
        }
        return;
    }
    // No callback runs once deactivated; the close then takes the ports away with the
    // client, in one request to the server instead of one for each port.
    const JackClientLock lock(true, name_);
    if (started_.load()) {
        jack_deactivate(jackOf(client_));
    }
    jack_client_close(jackOf(client_));
}

JackMidiClient::PortState* JackMidiClient::state(Port port) const {
    return port < ports_.size() ? ports_[port].get() : nullptr;
}

std::optional<JackMidiClient::Port> JackMidiClient::addInput(const std::string& portName,
                                                             Receiver receiver) {
    if (started_.load()) {
        return std::nullopt;
    }
    jack_port_t* port = jack_port_register(jackOf(client_), portName.c_str(),
                                           JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (port == nullptr) {
        return std::nullopt;
    }
    auto state = std::make_unique<PortState>();
    state->port = port;
    state->input = true;
    state->receiver = std::move(receiver);
    ports_.push_back(std::move(state));
    return ports_.size() - 1;
}

std::optional<JackMidiClient::Port> JackMidiClient::addOutput(const std::string& portName) {
    if (started_.load()) {
        return std::nullopt;
    }
    jack_port_t* port = jack_port_register(jackOf(client_), portName.c_str(),
                                           JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (port == nullptr) {
        return std::nullopt;
    }
    auto state = std::make_unique<PortState>();
    state->port = port;
    state->queue = jack_ringbuffer_create(kQueueBytes);
    state->overflow.reserve(kOverflowBytes);
    state->scratch.reserve(kQueueBytes);
    ports_.push_back(std::move(state));
    return ports_.size() - 1;
}

void JackMidiClient::forward(Port from, Port to) {
    PortState* in = state(from);
    PortState* out = state(to);
    if (in != nullptr && out != nullptr && in->input && !out->input && !started_.load()) {
        in->forwardTo = to;
    }
}

bool JackMidiClient::start() {
    const JackClientLock lock(true, name_);
    if (started_.load() || dead_.load()) {
        return started_.load();
    }
    if (jack_activate(jackOf(client_)) != 0) {
        return false;
    }
    started_.store(true);
    return true;
}

std::vector<std::string> JackMidiClient::otherPorts(bool forInput) const {
    std::vector<std::string> names;
    if (dead_.load()) {
        return names;
    }
    const char** ports = jack_get_ports(jackOf(client_), nullptr, JACK_DEFAULT_MIDI_TYPE,
                                        forInput ? JackPortIsOutput : JackPortIsInput);
    if (ports == nullptr) {
        return names;
    }
    for (const char** p = ports; *p != nullptr; ++p) {
        jack_port_t* port = jack_port_by_name(jackOf(client_), *p);
        if (port != nullptr && jack_port_is_mine(jackOf(client_), port) == 0) {
            names.emplace_back(*p);
        }
    }
    jack_free(ports);
    return names;
}

bool JackMidiClient::isOtherPort(bool forInput, const std::string& fullName) const {
    if (dead_.load()) {
        return false;
    }
    jack_port_t* port = jack_port_by_name(jackOf(client_), fullName.c_str());
    if (port == nullptr || jack_port_is_mine(jackOf(client_), port) != 0) {
        return false;
    }
    const char* type = jack_port_type(port);
    const int wanted = forInput ? JackPortIsOutput : JackPortIsInput;
    return (jack_port_flags(port) & wanted) != 0 && type != nullptr &&
           std::strcmp(type, JACK_DEFAULT_MIDI_TYPE) == 0;
}

bool JackMidiClient::connect(Port port, const std::string& other) {
    PortState* s = state(port);
    if (s == nullptr || dead_.load() || !started_.load()) {
        return false;
    }
    // Not asked first: jack_port_connected waits for the graph's pending changes, a cycle
    // after an activation or a connection, where the request costs well under a ms.
    disconnect(port);
    const char* ours = jack_port_name(s->port);
    // A program registers its ports before it activates its client, and JACK refuses to
    // connect to the ports of a client that is not active yet: a port that has just come
    // is tried again for a moment.
    const auto deadline = std::chrono::steady_clock::now() + kActivationWait;
    while (true) {
        const int result = s->input ? jack_connect(jackOf(client_), other.c_str(), ours)
                                    : jack_connect(jackOf(client_), ours, other.c_str());
        if (result == 0 || result == EEXIST) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline || dead_.load() ||
            jack_port_by_name(jackOf(client_), other.c_str()) == nullptr) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void JackMidiClient::disconnect(Port port) {
    PortState* s = state(port);
    if (s != nullptr && !dead_.load()) {
        jack_port_disconnect(jackOf(client_), s->port);
    }
}

bool JackMidiClient::send(Port port, std::span<const std::uint8_t> message) {
    PortState* s = state(port);
    if (s == nullptr || s->input || dead_.load() || message.empty()) {
        return false;
    }
    const std::lock_guard lock(s->sendMutex);
    const auto size = static_cast<std::uint32_t>(message.size());
    if (jack_ringbuffer_write_space(s->queue) < sizeof size + message.size()) {
        return false;
    }
    // One write: the process thread reads a message only once all of it is there.
    std::vector<std::uint8_t> framed(sizeof size + message.size());
    std::memcpy(framed.data(), &size, sizeof size);
    std::memcpy(framed.data() + sizeof size, message.data(), message.size());
    jack_ringbuffer_write(s->queue, reinterpret_cast<const char*>(framed.data()), framed.size());
    return true;
}

void JackMidiClient::drain(Port port) {
    PortState* s = state(port);
    if (s == nullptr || s->input) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestDrain;
    while (jack_ringbuffer_read_space(s->queue) > 0 && !dead_.load() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The cycle that took the last of them may still be running.
    while (cycles_.load() <= s->takenInCycle.load() && !dead_.load() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void JackMidiClient::waitForAnswer(std::uint32_t frames) {
    const auto rate = jack_get_sample_rate(jackOf(client_));
    const auto longest = std::chrono::microseconds(
        rate == 0 ? 0 : static_cast<long long>(frames) * 250000 / static_cast<long long>(rate));
    const auto deadline = std::chrono::steady_clock::now() + longest;
    const auto anyQueued = [this] {
        return std::any_of(ports_.begin(), ports_.end(), [](const auto& s) {
            return !s->input && jack_ringbuffer_read_space(s->queue) > 0;
        });
    };
    while (!anyQueued() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
}

void JackMidiClient::process(std::uint32_t frames) {
    if (dead_.load()) {
        return; // abandoned: nothing of its owner may be touched any more
    }
    const auto write = [](PortState& out, std::uint32_t frame, const std::uint8_t* data,
                          std::size_t size) {
        const std::uint32_t at = std::max(frame, out.lastFrame);
        if (jack_midi_event_write(out.buffer, at, data, size) != 0) {
            return false;
        }
        out.lastFrame = at;
        return true;
    };
    for (const auto& s : ports_) {
        s->buffer = jack_port_get_buffer(s->port, frames);
        if (!s->input) {
            jack_midi_clear_buffer(s->buffer);
            s->lastFrame = 0;
            // Last cycle's leftovers first, in their order.
            std::size_t done = 0;
            while (done + sizeof(std::uint32_t) <= s->overflow.size()) {
                std::uint32_t size = 0;
                std::memcpy(&size, s->overflow.data() + done, sizeof size);
                if (!write(*s, 0, s->overflow.data() + done + sizeof size, size)) {
                    break;
                }
                done += sizeof size + size;
            }
            s->overflow.erase(s->overflow.begin(),
                              s->overflow.begin() + static_cast<std::ptrdiff_t>(done));
        }
    }
    const bool forwarding = forwarding_.load();
    bool received = false;
    for (const auto& s : ports_) {
        if (!s->input) {
            continue;
        }
        PortState* out = forwarding && s->forwardTo ? ports_[*s->forwardTo].get() : nullptr;
        const std::uint32_t count = jack_midi_get_event_count(s->buffer);
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event{};
            if (jack_midi_event_get(&event, s->buffer, i) != 0 || event.size == 0) {
                continue;
            }
            if (s->receiver) {
                s->receiver(std::span<const std::uint8_t>(event.buffer, event.size));
                received = true;
            }
            if (out == nullptr) {
                continue;
            }
            if (!out->overflow.empty() || !write(*out, event.time, event.buffer, event.size)) {
                const auto size = static_cast<std::uint32_t>(event.size);
                if (out->overflow.size() + sizeof size + size <= kOverflowBytes) {
                    const auto* head = reinterpret_cast<const std::uint8_t*>(&size);
                    out->overflow.insert(out->overflow.end(), head, head + sizeof size);
                    out->overflow.insert(out->overflow.end(), event.buffer,
                                         event.buffer + event.size);
                }
            }
        }
    }
    if (received && answerWait_.load()) {
        waitForAnswer(frames);
    }
    // What other threads sent, after what was forwarded before it.
    for (const auto& s : ports_) {
        if (s->input) {
            continue;
        }
        std::uint32_t size = 0;
        while (s->overflow.empty() && jack_ringbuffer_read_space(s->queue) >= sizeof size) {
            jack_ringbuffer_peek(s->queue, reinterpret_cast<char*>(&size), sizeof size);
            if (jack_ringbuffer_read_space(s->queue) < sizeof size + size) {
                break;
            }
            const bool empty = jack_midi_get_event_count(s->buffer) == 0;
            if (size > s->scratch.capacity() || size > jack_midi_max_event_size(s->buffer)) {
                if (!empty && size <= s->scratch.capacity()) {
                    break; // the next cycle has room
                }
                // Larger than any cycle can carry: it can never go.
                jack_ringbuffer_read_advance(s->queue, sizeof size + size);
                continue;
            }
            s->scratch.resize(size); // within its capacity: no allocation here
            jack_ringbuffer_read_advance(s->queue, sizeof size);
            jack_ringbuffer_read(s->queue, reinterpret_cast<char*>(s->scratch.data()), size);
            write(*s, 0, s->scratch.data(), size);
            s->takenInCycle.store(cycles_.load());
        }
    }
    cycles_.fetch_add(1);
}

#else

struct JackMidiClient::PortState {};

std::unique_ptr<JackMidiClient> JackMidiClient::open(const std::string&, std::string* error) {
    if (error != nullptr) {
        *error = "no JACK server is running";
    }
    return nullptr;
}
JackMidiClient::JackMidiClient(void* client, std::string name)
    : client_(client), name_(std::move(name)) {}
JackMidiClient::~JackMidiClient() = default;
JackMidiClient::PortState* JackMidiClient::state(Port) const {
    return nullptr;
}
std::optional<JackMidiClient::Port> JackMidiClient::addInput(const std::string&, Receiver) {
    return std::nullopt;
}
std::optional<JackMidiClient::Port> JackMidiClient::addOutput(const std::string&) {
    return std::nullopt;
}
void JackMidiClient::forward(Port, Port) {}
bool JackMidiClient::start() {
    return false;
}
std::vector<std::string> JackMidiClient::otherPorts(bool) const {
    return {};
}
bool JackMidiClient::isOtherPort(bool, const std::string&) const {
    return false;
}
bool JackMidiClient::connect(Port, const std::string&) {
    return false;
}
void JackMidiClient::disconnect(Port) {}
bool JackMidiClient::send(Port, std::span<const std::uint8_t>) {
    return false;
}
void JackMidiClient::drain(Port) {}
void JackMidiClient::process(std::uint32_t) {}
void JackMidiClient::waitForAnswer(std::uint32_t) {}

#endif

} // namespace trimbelo::midi
