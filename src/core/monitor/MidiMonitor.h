#pragma once

#include "device/Clock.h"
#include "monitor/MidiTraffic.h"
#include "monitor/MonitorEntry.h"

#include <atomic>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace trimbelo {

// The lines the MIDI monitor keeps: at most the last kMonitorCapacity.
inline constexpr std::size_t kMonitorCapacity = 10000;

// Which messages the monitor shows.
enum class MonitorFilter { Box, Audition, Both };
bool filterPasses(MonitorFilter filter, MidiRoute route);

// The MIDI monitor without its window: a ring of the last messages, kept only while the
// monitor is open and not paused. Messages come from any thread; a window reads what is
// new by sequence number, so nothing is pushed to it per message.
class MidiMonitor : public MidiObserver {
public:
    explicit MidiMonitor(Clock& clock, std::size_t capacity = kMonitorCapacity);

    // The window is shown (messages are kept) or closed (they pass untouched).
    void setOpen(bool open) { open_.store(open, std::memory_order_relaxed); }
    bool isOpen() const { return open_.load(std::memory_order_relaxed); }
    // While paused nothing new is kept; what is kept stays.
    void setPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool isPaused() const { return paused_.load(std::memory_order_relaxed); }

    bool watching() const override { return isOpen() && !isPaused(); }
    void observe(MidiRoute route, MidiDirection direction,
                 std::span<const std::uint8_t> bytes) override;

    void clear();
    std::size_t size() const;
    // The sequence number of the last message kept (0: none yet).
    std::uint64_t lastSequence() const;
    // The messages kept after the one numbered `after` that the filter lets through;
    // last, when given, gets the number of the last message looked at (to ask after next).
    std::vector<MonitorEntry> entriesAfter(std::uint64_t after, MonitorFilter filter,
                                           std::uint64_t* last = nullptr) const;
    // The lines the filter lets through, each ended by a line feed (what Save writes).
    std::string text(MonitorFilter filter) const;

private:
    Clock& clock_;
    const Clock::TimePoint start_;
    const std::size_t capacity_;
    std::atomic<bool> open_{false};
    std::atomic<bool> paused_{false};
    mutable std::mutex mutex_;
    std::deque<MonitorEntry> entries_; // guarded by mutex_
    std::uint64_t sequence_ = 0;       // guarded by mutex_
};

} // namespace trimbelo
