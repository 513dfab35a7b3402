/*
 * Turns socket levels and the passing of time into outgoing MIDI. setLevel() and poll() hand a
 * level or the time-out code to a socket's player, whose output comes back through SocketOutput to
 * route(); that notes what sounds, drops what the digital outputs keep back and passes the rest to
 * emit(). The set-up bypasses route() and goes through SetupOutput straight to out_. eventTime_
 * ties the parts together: it is set before a player runs, because it stamps what the observer
 * sees and is the base the timers count from. start() must come first, as it creates the sockets.
 */
#include "performance/PerformanceEngine.h"

#include "audition/AuditionSetup.h"
#include "document/ConfigurationDocument.h"

#include <algorithm>
#include <bitset>
#include <vector>

namespace trimbelo {

namespace {
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kAllNotesOff = 123;
// A time-out of 0 would fire without end, like a window timer of no period; it fires
// once a millisecond instead.
constexpr std::chrono::milliseconds kShortestPeriod{1};
// More time-outs than this in one poll means a record that restarts its timer without end.
constexpr int kMostTimeoutsPerPoll = 1024;

bool inCodeRange(std::uint8_t code, std::uint8_t lo, std::uint8_t hi) {
    return code >= lo && code <= hi;
}
} // namespace

// What one socket's player sends goes through the engine, which knows the socket.
class PerformanceEngine::SocketOutput : public MidiSink {
public:
    SocketOutput(PerformanceEngine& engine, int socket) : engine_(engine), socket_(socket) {}
    Result send(std::span<const std::uint8_t> bytes) override {
        engine_.route(socket_, bytes);
        return Result::Success;
    }

private:
    PerformanceEngine& engine_;
    int socket_;
};

// One socket's time-out, due at a time of the clock; it repeats like a window timer
// until its player stops it.
class PerformanceEngine::SocketTimer : public AuditionTimer {
public:
    // The reference is to the engine's eventTime_, not to the clock. A timer restarted while an
    // overdue time-out plays therefore counts from that time-out's own time, not from the later
    // moment of the poll.
    explicit SocketTimer(const Clock::TimePoint& now) : now_(now) {}
    void start(std::chrono::milliseconds period) override {
        period_ = std::max(period, kShortestPeriod);
        deadline_ = now_ + period_;
    }
    void stop() override { deadline_.reset(); }

    const std::optional<Clock::TimePoint>& deadline() const { return deadline_; }
    // Counts on from the old deadline, so late polling causes no drift: with a period of 10 ms and
    // a deadline at 100, a poll at 125 plays 100, 110 and 120 and leaves 130. A deadline must be
    // set when this is called.
    void fired() { deadline_ = *deadline_ + period_; }

private:
    const Clock::TimePoint& now_;
    std::chrono::milliseconds period_{kShortestPeriod};
    std::optional<Clock::TimePoint> deadline_;
};

// The set-up goes straight out, so that its failure can be told; what went out is seen
// like the rest.
class PerformanceEngine::SetupOutput : public MidiSink {
public:
    explicit SetupOutput(PerformanceEngine& engine) : engine_(engine) {}
    Result send(std::span<const std::uint8_t> bytes) override {
        const Result result = engine_.out_.send(bytes);
        // A set-up buffer that failed to go out is not shown to the observer, unlike in emit(),
        // where the result of the send is ignored.
        if (result == Result::Success && engine_.observer_) {
            engine_.observer_(engine_.eventTime_, bytes);
        }
        return result;
    }

private:
    PerformanceEngine& engine_;
};

// The output and the timer are declared before the player because members are built in that order
// and the player's constructor is given both.
struct PerformanceEngine::Socket {
    Socket(PerformanceEngine& engine, int index, const SocketSlot& record,
           const UserSequenceBlock* block)
        : output(engine, index), timer(engine.eventTime_), player(record, block, output, timer) {
        const std::uint8_t code = record[kCodeOffset];
        controller = inCodeRange(code, 0x50, 0x5F) && isController(record);
        // Multiple chords share the code range with the drum records, so they are ruled out before
        // isDrum() is asked.
        drum = inCodeRange(code, 0x10, 0x2F) && !isMultipleChord(record) && isDrum(record);
        player.setProportionalLevels(&engine.proportional_);
    }

    SocketOutput output;
    SocketTimer timer;
    AuditionPlayer player;
    bool controller = false;
    bool drum = false;
    int level = 0;
    std::bitset<16 * 128> held; // the notes this socket has started and not ended
};

PerformanceEngine::PerformanceEngine(ConfigurationDocument& doc, MidiSink& out, const Clock& clock)
    : doc_(doc), out_(out), clock_(clock) {}

PerformanceEngine::~PerformanceEngine() = default;

Result PerformanceEngine::start(Prompter* report) {
    eventTime_ = clock_.now();
    proportional_.fill(0);
    outputs_.load(doc_.slots);
    for (int s = 0; s < kSocketCount; ++s) {
        const SocketSlot& slot = doc_.slots[static_cast<std::size_t>(s)];
        // New sockets replace the old ones, which drops their levels, held notes and pending
        // time-outs in one step.
        sockets_[static_cast<std::size_t>(s)] =
            std::make_unique<Socket>(*this, s, slot, userSequenceBlockOf(doc_, slot));
    }
    return sendSetup(report);
}

void PerformanceEngine::stop() {
    eventTime_ = clock_.now();
    silence();
    sendSetup(nullptr);
}

void PerformanceEngine::setLevel(int socket, int level) {
    // start() fills all sockets together, so the first one stands for whether the engine has been
    // started.
    if (socket < 0 || socket >= kSocketCount || !sockets_[0]) {
        return;
    }
    // Overdue time-outs are played first, so they act on the old level and go out before the
    // change. poll() leaves eventTime_ at the last of their deadlines, which is why it is set
    // again on the next line.
    poll();
    eventTime_ = clock_.now();
    Socket& s = *sockets_[static_cast<std::size_t>(socket)];
    s.level = std::clamp(level, 0, 127);
    // Stored before play(), since the players were given a pointer to this array and should find
    // the new value there. The index counts from the first socket after the switched ones.
    if (isProportionalSocket(socket)) {
        proportional_[static_cast<std::size_t>(socket - kSwitchedSocketCount)] =
            static_cast<std::uint8_t>(s.level);
    }
    play(s, s.level);
}

int PerformanceEngine::level(int socket) const {
    if (socket < 0 || socket >= kSocketCount || !sockets_[0]) {
        return 0;
    }
    return sockets_[static_cast<std::size_t>(socket)]->level;
}

void PerformanceEngine::poll() {
    if (!sockets_[0]) {
        return;
    }
    const Clock::TimePoint now = clock_.now();
    // One time-out per round, the earliest due first; on a tie the lower socket wins because the
    // comparison is strict. The search starts afresh each time, as playing can start or stop
    // timers. If the limit is reached, what is left stays due for the next poll.
    for (int fired = 0; fired < kMostTimeoutsPerPoll; ++fired) {
        Socket* due = nullptr;
        for (const auto& s : sockets_) {
            const auto& d = s->timer.deadline();
            if (d && *d <= now && (due == nullptr || *d < *due->timer.deadline())) {
                due = s.get();
            }
        }
        if (due == nullptr) {
            return;
        }
        eventTime_ = *due->timer.deadline();
        // Moved on before playing, because the player may stop the timer or start it with another
        // period. Done afterwards, it would shift the new deadline or read one that is gone.
        due->timer.fired();
        play(*due, kTimeoutCode);
    }
}

std::optional<Clock::TimePoint> PerformanceEngine::nextDeadline() const {
    std::optional<Clock::TimePoint> next;
    for (const auto& s : sockets_) {
        if (s && s->timer.deadline() && (!next || *s->timer.deadline() < *next)) {
            next = s->timer.deadline();
        }
    }
    return next;
}

void PerformanceEngine::allNotesOff() {
    eventTime_ = clock_.now();
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        bytes.insert(bytes.end(),
                     {static_cast<std::uint8_t>(kControlChange | channel), kAllNotesOff, 0});
    }
    // No socket is the sender here. The messages still pass through route(), so the note bits are
    // cleared on the same path as for played messages.
    route(-1, bytes);
    silence();
}

// Forgets notes and time-outs but keeps the levels, so level() still returns the last values after
// stop() or allNotesOff().
void PerformanceEngine::silence() {
    for (const auto& s : sockets_) {
        if (s) {
            s->player.reset();
            s->timer.stop();
            s->held.reset();
        }
    }
    outputs_.clear();
}

Result PerformanceEngine::sendSetup(Prompter* report) {
    SetupOutput setup(*this);
    return sendAuditionSetup(doc_, setup, report);
}

bool PerformanceEngine::isLit(int socket) const {
    if (socket < 0 || socket >= kSocketCount || !sockets_[0]) {
        return false;
    }
    // A digital output follows its trigger note, whichever socket started it, so its own held
    // notes are not asked.
    if (outputs_.isOutput(socket)) {
        return outputs_.isLit(socket);
    }
    const Socket& s = *sockets_[static_cast<std::size_t>(socket)];
    return s.held.any() || ((s.drum || s.controller) && s.player.sounding());
}

void PerformanceEngine::play(Socket& s, int level) {
    if (s.controller) {
        s.player.playController(level);
    } else {
        s.player.playLevel(level);
    }
}

void PerformanceEngine::route(int socket, std::span<const std::uint8_t> bytes) {
    Socket* from = socket >= 0 ? sockets_[static_cast<std::size_t>(socket)].get() : nullptr;
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size());
    for (const MidiEvent& event : parseMidiBytes(bytes)) {
        const std::size_t channelBase = std::size_t{event.channel()} * 128;
        if (from != nullptr && event.type() == 0x90 && event.data2 > 0) {
            from->held.set(channelBase + event.data1);
        } else if (event.type() == 0x80 || event.type() == 0x90) {
            // An ended note is cleared in all sockets, not just the sender: if two sockets started
            // note 60 on channel 0, one Note Off ends it for both.
            for (const auto& s : sockets_) {
                if (s) {
                    s->held.reset(channelBase + event.data1);
                }
            }
        } else if (event.type() == kControlChange && event.data1 == kAllNotesOff) {
            for (const auto& s : sockets_) {
                for (std::size_t n = 0; s && n < 128; ++n) {
                    s->held.reset(channelBase + n);
                }
            }
        }
        // The held notes above are updated even for a message that is kept back, so the sending
        // socket still counts as lit.
        if (outputs_.pass(event)) {
            const auto message = midiMessageBytes(event);
            out.insert(out.end(), message.begin(), message.end());
        }
    }
    emit(out);
}

void PerformanceEngine::emit(std::span<const std::uint8_t> bytes) {
    // Happens when the filter kept back the whole buffer; neither the output nor the observer is
    // troubled with it.
    if (bytes.empty()) {
        return;
    }
    // Send failures while playing are ignored, as in the audition.
    (void)out_.send(bytes);
    if (observer_) {
        observer_(eventTime_, bytes);
    }
}

} // namespace trimbelo
