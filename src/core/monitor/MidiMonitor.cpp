/*
 * Keeps recent messages in a bounded queue that several threads may fill and read. Callers ask
 * watching() before observe, which itself stores whatever it gets. Readers pass the last sequence
 * number they saw to entriesAfter and receive copies, so they hold no lock while using them.
 */
#include "monitor/MidiMonitor.h"

#include <algorithm>

namespace trimbelo {

bool filterPasses(MonitorFilter filter, MidiRoute route) {
    switch (filter) {
    case MonitorFilter::Box:
        return route == MidiRoute::Box;
    case MonitorFilter::Audition:
        return route == MidiRoute::Audition;
    default:
        return true;
    }
}

// A capacity of at least 1 keeps observe from popping an empty queue.
MidiMonitor::MidiMonitor(Clock& clock, std::size_t capacity)
    : clock_(clock), start_(clock.now()), capacity_(std::max<std::size_t>(capacity, 1)) {}

void MidiMonitor::observe(MidiRoute route, MidiDirection direction,
                          std::span<const std::uint8_t> bytes) {
    const auto time = std::chrono::duration_cast<std::chrono::microseconds>(clock_.now() - start_);
    // The bytes are copied because the span is valid only during the call, and before locking to
    // keep the lock short.
    MonitorEntry entry{0, time, route, direction, {bytes.begin(), bytes.end()}};
    const std::lock_guard lock(mutex_);
    entry.sequence = ++sequence_;
    if (entries_.size() == capacity_) {
        entries_.pop_front();
    }
    entries_.push_back(std::move(entry));
}

void MidiMonitor::clear() {
    const std::lock_guard lock(mutex_);
    // sequence_ is not reset, so a number a reader already holds stays usable.
    entries_.clear();
}

std::size_t MidiMonitor::size() const {
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

std::uint64_t MidiMonitor::lastSequence() const {
    const std::lock_guard lock(mutex_);
    return sequence_;
}

std::vector<MonitorEntry> MidiMonitor::entriesAfter(std::uint64_t after, MonitorFilter filter,
                                                    std::uint64_t* last) const {
    const std::lock_guard lock(mutex_);
    if (last != nullptr) {
        *last = sequence_;
    }
    // Sequence numbers rise by one along the ring, so the first new one is found by count.
    const std::uint64_t first = entries_.empty() ? 0 : entries_.front().sequence;
    // With entries 5 to 14 and after = 7, skip is 7 - 5 + 1 = 3 and reading starts at 8. The
    // minimum covers an empty queue and a number past the end.
    const std::size_t skip =
        after < first ? 0 : std::min<std::size_t>(entries_.size(), after - first + 1);
    std::vector<MonitorEntry> out;
    for (auto it = entries_.begin() + static_cast<std::ptrdiff_t>(skip); it != entries_.end();
         ++it) {
        if (filterPasses(filter, it->route)) {
            out.push_back(*it);
        }
    }
    return out;
}

std::string MidiMonitor::text(MonitorFilter filter) const {
    std::string out;
    for (const MonitorEntry& e : entriesAfter(0, filter)) {
        out += monitorLine(e);
        out += '\n';
    }
    return out;
}

} // namespace trimbelo
