#pragma once

#include <string>
#include <string_view>

namespace trimbelo {

// One writer at a time on a box: an advisory lock (flock) on a lock file of the user's
// runtime folder, held by a program for the length of a card operation, so that a second
// program refuses rather than interleaving its requests with the first one's. Taking it
// never waits. Programs that run as other users do not see each other's locks.
class CardLock {
public:
    enum class State {
        Held,       // ours until the object goes
        Busy,       // another holder has it
        Unavailable // no lock file could be had (no such folder, not ours): go on without
    };

    // One try at the lock of this key (see cardFileLockKey and portLockKey).
    static CardLock tryTake(std::string_view key);

    CardLock() = default;
    ~CardLock();
    CardLock(CardLock&& other) noexcept;
    CardLock& operator=(CardLock&& other) noexcept;
    CardLock(const CardLock&) = delete;
    CardLock& operator=(const CardLock&) = delete;

    State state() const { return state_; }
    bool busy() const { return state_ == State::Busy; }

private:
    void release();

    int fd_ = -1;
    State state_ = State::Unavailable;
};

// The key of a virtual box's card file: the same file under any spelling of its path.
std::string cardFileLockKey(const std::string& cardPath);
// The key of a box reached on the MIDI output port of this name.
std::string portLockKey(std::string_view portName);

// Where the lock file of a key lives: $XDG_RUNTIME_DIR/trimbelo-KEY.lock, or, when that is
// not set, /tmp/trimbelo-UID-KEY.lock. A key becomes letters, digits, '.', '-' and '_'
// only, cut short, with a hash of the whole key: a port's name never chooses a path.
std::string lockFilePath(std::string_view key);

} // namespace trimbelo
