#pragma once

#include "audition/AuditionPlayer.h"
#include "audition/MessageTemplates.h"
#include "common/ResultCodes.h"
#include "device/Clock.h"
#include "performance/DigitalOutputs.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace trimbelo {

struct ConfigurationDocument;
class Prompter;

// The whole configuration played as the box plays it: sixteen sensor levels in, the MIDI
// the box would send out. Each socket has its own player, state and time-out; controller
// records send their range's values; digital outputs light while their trigger note
// sounds and may keep it from the synthesiser. Time comes from the clock, so time-outs
// fall due when poll() finds them due.
class PerformanceEngine {
public:
    // Called with every buffer that goes out, stamped with the time it stands for.
    using Observer = std::function<void(Clock::TimePoint, std::span<const std::uint8_t>)>;

    PerformanceEngine(ConfigurationDocument& doc, MidiSink& out, const Clock& clock);
    ~PerformanceEngine();
    PerformanceEngine(const PerformanceEngine&) = delete;
    PerformanceEngine& operator=(const PerformanceEngine&) = delete;

    // Every socket back to level 0 and silent, then the program map's set-up, as an
    // audition starts. With a prompter a failed set-up is reported.
    Result start(Prompter* report = nullptr);
    // The set-up again, which silences every note.
    void stop();

    // A socket (0-15) at a level 0-127; switched sockets are given 0 or 127.
    void setLevel(int socket, int level);
    int level(int socket) const;

    // Plays the time-outs that have fallen due, each at its own time.
    void poll();
    // The earliest time-out still to come, if any.
    std::optional<Clock::TimePoint> nextDeadline() const;

    // All Notes Off on the sixteen channels; every socket is silent again.
    void allNotesOff();

    // Whether the socket sounds (or, for a digital output, is lit) now.
    bool isLit(int socket) const;

    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const Clock& clock() const { return clock_; }

private:
    class SocketOutput;
    class SocketTimer;
    class SetupOutput;
    struct Socket;

    void silence();
    Result sendSetup(Prompter* report);
    void route(int socket, std::span<const std::uint8_t> bytes);
    void emit(std::span<const std::uint8_t> bytes);
    void play(Socket& s, int level);

    ConfigurationDocument& doc_;
    MidiSink& out_;
    const Clock& clock_;
    Clock::TimePoint eventTime_{};
    ProportionalLevels proportional_{};
    DigitalOutputs outputs_;
    std::array<std::unique_ptr<Socket>, kSocketCount> sockets_;
    Observer observer_;
};

} // namespace trimbelo
