#include "JackMidiClient.h"

#include "JackCalls.h"
#include "JackClientLock.h"
#include "RtWakeup.h"

#include "common/CallbackGuard.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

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
// What the inputs received and the receivers have not taken yet: many cycles of a busy
// link.
constexpr std::size_t kIncomingBytes = 1 << 20;
// The longest message that can be staged: a request of the box's.
constexpr std::size_t kStagedBytes = 256;
// drain() gives up after this: a server that stopped cycling is as good as gone.
constexpr auto kLongestDrain = std::chrono::seconds(2);
// How long a connection waits for the client of a port that has just come to activate.
constexpr auto kActivationWait = std::chrono::milliseconds(500);
// The client's thread looks at its stop flag at least this often, and at connections
// waiting for their other client to activate more often.
constexpr auto kDeliveryTick = std::chrono::milliseconds(100);
constexpr auto kConnectRetryTick = std::chrono::milliseconds(5);

jack_client_t* jackOf(void* client) {
    return static_cast<jack_client_t*>(client);
}

// An incoming message in the queue: its port and length, then its bytes.
struct IncomingHead {
    std::uint32_t port = 0;
    std::uint32_t size = 0;
};
} // namespace

struct JackMidiClient::PortState {
    jack_port_t* port = nullptr;
    bool input = false;
    bool hasReceiver = false;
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

// The staged message. Its word holds a generation and a phase; the stager writes the rest
// only while no process callback can take it (Free or Sent), the callback copies the bytes
// only after taking it (Staged to Taking, for that generation).
struct StagedMessage {
    enum Phase : std::uint64_t { Free = 0, Staged = 1, Taking = 2, Sent = 3 };
    static constexpr std::uint64_t kPhaseMask = 3;
    static constexpr std::uint64_t kGeneration = 4;
    std::atomic<std::uint64_t> word{Free};
    std::atomic<JackMidiClient::Release> accepts{nullptr};
    std::atomic<std::uint64_t> key{0};
    std::atomic<std::size_t> from{0};
    std::atomic<std::size_t> to{0};
    std::atomic<std::size_t> size{0};
    std::array<std::uint8_t, kStagedBytes> bytes{};
};

struct JackMidiClient::Shared {
    std::vector<std::unique_ptr<PortState>> ports;
    StagedMessage staged;
    std::atomic<bool> forwarding{false};
    std::atomic<bool> dead{false};
    std::atomic<bool> failed{false};
    std::atomic<std::uint64_t> cycles{0};
    std::atomic<std::uint64_t> dropped{0};
    jack_ringbuffer_t* incoming = jack_ringbuffer_create(kIncomingBytes);
    RtWakeup wake;
    std::atomic<bool> stopping{false};

    ~Shared() { jack_ringbuffer_free(incoming); }

    void process(std::uint32_t frames) noexcept;
    void processCycle(std::uint32_t frames);
    void takeInput(PortState& in, Port index, PortState* out, bool& received) noexcept;
    void releaseStaged(Port index, const jack_midi_event_t& event) noexcept;
    void emit(PortState& out, std::uint32_t frame, const std::uint8_t* data,
              std::size_t size) noexcept;
};

std::unique_ptr<JackMidiClient> JackMidiClient::open(const std::string& name, std::string* error,
                                                     bool publicName) {
    void* client =
        openJackClient(name, publicName ? ClientNaming::Public : ClientNaming::OfProcess, error);
    if (client == nullptr) {
        return nullptr;
    }
    std::unique_ptr<JackMidiClient> made(
        new JackMidiClient(client, jack_get_client_name(jackOf(client))));
    jack_set_process_callback(
        jackOf(client),
        [](jack_nframes_t frames, void* shared) noexcept {
            static_cast<Shared*>(shared)->process(frames);
            return 0;
        },
        made->shared_);
    jack_on_info_shutdown(
        jackOf(client),
        [](jack_status_t, const char*, void* shared) noexcept {
            static_cast<Shared*>(shared)->dead.store(true);
        },
        made->shared_);
    return made;
}

JackMidiClient::JackMidiClient(void* client, std::string name)
    : client_(client), name_(std::move(name)), shared_(new Shared) {}

JackMidiClient::~JackMidiClient() {
    // No callback runs once deactivated; the close then takes the ports away with the
    // client, in one request to the server instead of one for each port. A server that
    // died has freed its side: the close only frees ours.
    const bool closed = closeJackClient(client_, started_.load() && !shared_->dead.load());
    shared_->stopping.store(true);
    shared_->wake.signal();
    if (delivery_.joinable()) {
        delivery_.join();
    }
    if (closed) {
        delete shared_;
    } else {
        // Its callbacks may still run, on what they were given: a few MB left behind.
        shared_->dead.store(true);
    }
}

bool JackMidiClient::alive() const {
    return !shared_->dead.load();
}

void JackMidiClient::abandon() {
    shared_->dead.store(true);
}

void JackMidiClient::setForwarding(bool on) {
    shared_->forwarding.store(on);
}

std::uint64_t JackMidiClient::droppedMessages() const {
    return shared_->dropped.load();
}

bool JackMidiClient::callbackFailed() const {
    return shared_->failed.load();
}

JackMidiClient::PortState* JackMidiClient::state(Port port) const {
    return port < shared_->ports.size() ? shared_->ports[port].get() : nullptr;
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
    state->hasReceiver = static_cast<bool>(receiver);
    shared_->ports.push_back(std::move(state));
    receivers_.push_back(std::move(receiver));
    return shared_->ports.size() - 1;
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
    shared_->ports.push_back(std::move(state));
    receivers_.emplace_back();
    return shared_->ports.size() - 1;
}

void JackMidiClient::forward(Port from, Port to) {
    PortState* in = state(from);
    PortState* out = state(to);
    if (in != nullptr && out != nullptr && in->input && !out->input && !started_.load()) {
        in->forwardTo = to;
    }
}

bool JackMidiClient::start() {
    if (started_.load() || shared_->dead.load()) {
        return started_.load();
    }
    delivery_ = std::thread([this] { deliver(); });
    if (jack_activate(jackOf(client_)) != 0) {
        return false;
    }
    started_.store(true);
    return true;
}

void JackMidiClient::deliver() {
    std::vector<std::uint8_t> message;
    jack_ringbuffer_t* incoming = shared_->incoming;
    while (!shared_->stopping.load()) {
        IncomingHead head;
        // A message is taken only once all of it is there: the process thread writes its
        // head and its bytes one after the other.
        while (jack_ringbuffer_peek(incoming, reinterpret_cast<char*>(&head), sizeof head) ==
                   sizeof head &&
               jack_ringbuffer_read_space(incoming) >= sizeof head + head.size) {
            // The first message sizes it: a client that receives nothing allocates nothing.
            if (message.capacity() == 0) {
                message.reserve(kIncomingBytes);
            }
            jack_ringbuffer_read_advance(incoming, sizeof head);
            message.resize(head.size);
            jack_ringbuffer_read(incoming, reinterpret_cast<char*>(message.data()), head.size);
            const Receiver& receiver = receivers_[head.port];
            callGuarded([&] { receiver(message); }, [](std::string_view) {});
        }
        shared_->wake.wait(retryConnects() ? kConnectRetryTick : kDeliveryTick);
    }
}

bool JackMidiClient::retryConnects() {
    const std::lock_guard lock(connectMutex_);
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(pending_, [&](const PendingConnect& p) {
        if (tryConnect(p.port, p.other) || shared_->dead.load()) {
            return true;
        }
        if (now >= p.until || jack_port_by_name(jackOf(client_), p.other.c_str()) == nullptr) {
            noteJackClient("the JACK port " + p.other + " could not be connected");
            return true;
        }
        return false;
    });
    return !pending_.empty();
}

bool JackMidiClient::tryConnect(Port port, const std::string& other) {
    PortState* s = state(port);
    const char* ours = jack_port_name(s->port);
    const int result = s->input ? jack_connect(jackOf(client_), other.c_str(), ours)
                                : jack_connect(jackOf(client_), ours, other.c_str());
    return result == 0 || result == EEXIST;
}

std::vector<std::string> JackMidiClient::otherPorts(bool forInput) const {
    std::vector<std::string> names;
    if (shared_->dead.load()) {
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
    if (shared_->dead.load()) {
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
    if (s == nullptr || shared_->dead.load() || !started_.load()) {
        return false;
    }
    disconnect(port);
    const std::lock_guard lock(connectMutex_);
    if (tryConnect(port, other)) {
        return true;
    }
    if (jack_port_by_name(jackOf(client_), other.c_str()) == nullptr) {
        return false;
    }
    // JACK refuses to connect to the ports of a client that is not active yet: a port that
    // has just come is tried again by the client's thread, never waited for here.
    pending_.push_back({port, other, std::chrono::steady_clock::now() + kActivationWait});
    shared_->wake.signal();
    return true;
}

void JackMidiClient::disconnect(Port port) {
    PortState* s = state(port);
    if (s == nullptr || shared_->dead.load()) {
        return;
    }
    const std::lock_guard lock(connectMutex_);
    std::erase_if(pending_, [port](const PendingConnect& p) { return p.port == port; });
    // Not asked first: jack_port_connected waits for the graph's pending changes, a cycle
    // after an activation or a connection, where the request costs well under a ms.
    jack_port_disconnect(jackOf(client_), s->port);
}

bool JackMidiClient::send(Port port, std::span<const std::uint8_t> message) {
    PortState* s = state(port);
    if (s == nullptr || s->input || shared_->dead.load() || message.empty()) {
        return false;
    }
    const std::lock_guard lock(s->sendMutex);
    const auto size = static_cast<std::uint32_t>(message.size());
    if (jack_ringbuffer_write_space(s->queue) < sizeof size + message.size()) {
        return false;
    }
    // The length, then the bytes: the process thread takes a message only once all of it
    // is there.
    jack_ringbuffer_write(s->queue, reinterpret_cast<const char*>(&size), sizeof size);
    jack_ringbuffer_write(s->queue, reinterpret_cast<const char*>(message.data()), message.size());
    return true;
}

void JackMidiClient::drain(Port port) {
    PortState* s = state(port);
    if (s == nullptr || s->input) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestDrain;
    while (jack_ringbuffer_read_space(s->queue) > 0 && !shared_->dead.load() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The cycle that took the last of them may still be running.
    while (shared_->cycles.load() <= s->takenInCycle.load() && !shared_->dead.load() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

bool JackMidiClient::stage(Port from, Port to, std::span<const std::uint8_t> message,
                           Release accepts, std::uint64_t key) {
    const PortState* in = state(from);
    const PortState* out = state(to);
    if (in == nullptr || out == nullptr || !in->input || out->input || accepts == nullptr ||
        message.empty() || message.size() > kStagedBytes || shared_->dead.load()) {
        return false;
    }
    StagedMessage& staged = shared_->staged;
    const std::uint64_t word = staged.word.load(std::memory_order_acquire);
    const std::uint64_t phase = word & StagedMessage::kPhaseMask;
    if (phase == StagedMessage::Staged || phase == StagedMessage::Taking) {
        return false;
    }
    std::copy(message.begin(), message.end(), staged.bytes.begin());
    staged.size.store(message.size(), std::memory_order_relaxed);
    staged.from.store(from, std::memory_order_relaxed);
    staged.to.store(to, std::memory_order_relaxed);
    staged.accepts.store(accepts, std::memory_order_relaxed);
    staged.key.store(key, std::memory_order_relaxed);
    staged.word.store((word & ~StagedMessage::kPhaseMask) + StagedMessage::kGeneration +
                          StagedMessage::Staged,
                      std::memory_order_release);
    return true;
}

bool JackMidiClient::withdrawStaged() {
    StagedMessage& staged = shared_->staged;
    std::uint64_t word = staged.word.load(std::memory_order_acquire);
    if ((word & StagedMessage::kPhaseMask) == StagedMessage::Staged &&
        staged.word.compare_exchange_strong(word, word & ~StagedMessage::kPhaseMask,
                                            std::memory_order_acq_rel)) {
        return false;
    }
    // Taken by the process thread, or never staged (Free).
    const std::uint64_t phase = word & StagedMessage::kPhaseMask;
    return phase == StagedMessage::Taking || phase == StagedMessage::Sent;
}

namespace {
bool writeEvent(void* buffer, std::uint32_t& lastFrame, std::uint32_t frame,
                const std::uint8_t* data, std::size_t size) noexcept {
    const std::uint32_t at = std::max(frame, lastFrame);
    if (jack_midi_event_write(buffer, at, data, size) != 0) {
        return false;
    }
    lastFrame = at;
    return true;
}
} // namespace

void JackMidiClient::Shared::takeInput(PortState& in, Port index, PortState* out,
                                       bool& received) noexcept {
    const std::uint32_t count = jack_midi_get_event_count(in.buffer);
    for (std::uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t event{};
        if (jack_midi_event_get(&event, in.buffer, i) != 0 || event.size == 0) {
            continue;
        }
        // Before the receivers can see the message that lets it go.
        releaseStaged(index, event);
        if (in.hasReceiver) {
            const IncomingHead head{static_cast<std::uint32_t>(index),
                                    static_cast<std::uint32_t>(event.size)};
            if (jack_ringbuffer_write_space(incoming) >= sizeof head + event.size) {
                jack_ringbuffer_write(incoming, reinterpret_cast<const char*>(&head), sizeof head);
                jack_ringbuffer_write(incoming, reinterpret_cast<const char*>(event.buffer),
                                      event.size);
                received = true;
            } else {
                dropped.fetch_add(1, std::memory_order_relaxed);
            }
        }
        if (out == nullptr) {
            continue;
        }
        emit(*out, event.time, event.buffer, event.size);
    }
}

void JackMidiClient::Shared::emit(PortState& out, std::uint32_t frame, const std::uint8_t* data,
                                  std::size_t size) noexcept {
    if (!out.overflow.empty() || !writeEvent(out.buffer, out.lastFrame, frame, data, size)) {
        // Within the capacity reserved at addOutput: no allocation.
        const auto length = static_cast<std::uint32_t>(size);
        if (out.overflow.size() + sizeof length + size <= kOverflowBytes) {
            const auto* head = reinterpret_cast<const std::uint8_t*>(&length);
            out.overflow.insert(out.overflow.end(), head, head + sizeof length);
            out.overflow.insert(out.overflow.end(), data, data + size);
        }
    }
}

void JackMidiClient::Shared::releaseStaged(Port index, const jack_midi_event_t& event) noexcept {
    std::uint64_t word = staged.word.load(std::memory_order_acquire);
    if ((word & StagedMessage::kPhaseMask) != StagedMessage::Staged ||
        staged.from.load(std::memory_order_relaxed) != index) {
        return;
    }
    const Release accepts = staged.accepts.load(std::memory_order_relaxed);
    if (accepts == nullptr ||
        !accepts({event.buffer, event.size}, staged.key.load(std::memory_order_relaxed))) {
        return;
    }
    const std::uint64_t generation = word & ~StagedMessage::kPhaseMask;
    if (!staged.word.compare_exchange_strong(word, generation | StagedMessage::Taking,
                                             std::memory_order_acq_rel)) {
        return; // withdrawn or staged afresh meanwhile
    }
    PortState& out = *ports[staged.to.load(std::memory_order_relaxed)];
    emit(out, event.time, staged.bytes.data(), staged.size.load(std::memory_order_relaxed));
    out.takenInCycle.store(cycles.load());
    staged.word.store(generation | StagedMessage::Sent, std::memory_order_release);
}

void JackMidiClient::Shared::process(std::uint32_t frames) noexcept {
    if (dead.load()) {
        return; // abandoned: nothing of its owner may be touched any more
    }
    try {
        processCycle(frames);
    } catch (...) {
        failed.store(true); // nothing in it throws; libjack's C frames must never see one
    }
}

void JackMidiClient::Shared::processCycle(std::uint32_t frames) {
    for (const auto& s : ports) {
        s->buffer = jack_port_get_buffer(s->port, frames);
        if (!s->input) {
            jack_midi_clear_buffer(s->buffer);
            s->lastFrame = 0;
            // Last cycle's leftovers first, in their order.
            std::size_t done = 0;
            while (done + sizeof(std::uint32_t) <= s->overflow.size()) {
                std::uint32_t size = 0;
                std::memcpy(&size, s->overflow.data() + done, sizeof size);
                if (!writeEvent(s->buffer, s->lastFrame, 0, s->overflow.data() + done + sizeof size,
                                size)) {
                    break;
                }
                done += sizeof size + size;
            }
            s->overflow.erase(s->overflow.begin(),
                              s->overflow.begin() + static_cast<std::ptrdiff_t>(done));
        }
    }
    const bool forwardingOn = forwarding.load();
    bool received = false;
    for (Port index = 0; index < ports.size(); ++index) {
        PortState& s = *ports[index];
        if (s.input) {
            PortState* out = forwardingOn && s.forwardTo ? ports[*s.forwardTo].get() : nullptr;
            takeInput(s, index, out, received);
        }
    }
    // What other threads sent, after what was forwarded before it.
    for (const auto& s : ports) {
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
            writeEvent(s->buffer, s->lastFrame, 0, s->scratch.data(), size);
            s->takenInCycle.store(cycles.load());
        }
    }
    cycles.fetch_add(1);
    // Last: the woken thread may take the processor (a server without real-time
    // scheduling), and the cycle's own work is done by now.
    if (received) {
        wake.signal();
    }
}

#else

struct JackMidiClient::PortState {};
struct JackMidiClient::Shared {};

std::unique_ptr<JackMidiClient> JackMidiClient::open(const std::string&, std::string* error, bool) {
    if (error != nullptr) {
        *error = "no JACK server is running";
    }
    return nullptr;
}
JackMidiClient::JackMidiClient(void* client, std::string name)
    : client_(client), name_(std::move(name)), shared_(nullptr) {}
JackMidiClient::~JackMidiClient() = default;
bool JackMidiClient::alive() const {
    return false;
}
void JackMidiClient::abandon() {}
void JackMidiClient::setForwarding(bool) {}
std::uint64_t JackMidiClient::droppedMessages() const {
    return 0;
}
bool JackMidiClient::callbackFailed() const {
    return false;
}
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
void JackMidiClient::deliver() {}
bool JackMidiClient::retryConnects() {
    return false;
}
bool JackMidiClient::tryConnect(Port, const std::string&) {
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
bool JackMidiClient::stage(Port, Port, std::span<const std::uint8_t>, Release, std::uint64_t) {
    return false;
}
bool JackMidiClient::withdrawStaged() {
    return false;
}

#endif

} // namespace trimbelo::midi
