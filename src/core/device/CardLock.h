#pragma once

#include "system/LockFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trimbelo {

// One writer at a time on a box: an advisory lock (system/LockFile) on a lock file in the user's
// lock folder (lockFolder), held by a program for the length of a card operation, so that a second
// program refuses rather than interleaving its requests with the first one's. Taking it never
// waits. Programs that run as other users do not see each other's locks (BoxConnection's watch
// catches them talking to one box).
class CardLock {
public:
    enum class State {
        Held,       // ours until the object goes
        Busy,       // another holder has it
        Unavailable // no lock file could be had (no such folder, not ours): go on without
    };

    // One try at the lock of this key (see cardFileLockKey and portLockKey).
    static CardLock tryTake(std::string_view key);
    // The same in another folder (tests): it must pass the checks lockFolder's does.
    static CardLock tryTakeIn(const std::string& folder, std::string_view key);

    CardLock() = default;
    CardLock(CardLock&& other) noexcept
        : file_(std::move(other.file_)), state_(std::exchange(other.state_, State::Unavailable)) {
        other.file_.reset();
    }
    CardLock& operator=(CardLock&& other) noexcept {
        if (this != &other) {
            file_ = std::move(other.file_);
            other.file_.reset();
            state_ = std::exchange(other.state_, State::Unavailable);
        }
        return *this;
    }
    CardLock(const CardLock&) = delete;
    CardLock& operator=(const CardLock&) = delete;

    State state() const { return state_; }
    bool busy() const { return state_ == State::Busy; }

private:
    std::optional<LockFile> file_; // held while it is here
    State state_ = State::Unavailable;
};

// The key of a virtual box's card file: the same file under any spelling of its path.
std::string cardFileLockKey(const std::string& cardPath);
// The key of a box reached on the MIDI output port of this name, on this MIDI system
// ("alsa", "jack") and server of it ("" where a system has one per machine).
std::string portLockKey(std::string_view system, std::string_view server,
                        std::string_view portName);

// The folder of the user's lock files (system/System.h's userLockFolder: /tmp/trimbelo-UID
// on POSIX, made with mode 0700). It does not depend on the environment (XDG_RUNTIME_DIR, TMPDIR),
// which differs between a desktop session, an ssh login, a cron job and sudo, so every process of
// the user finds the same locks. It is used only while it is a real folder (not a symbolic link) of
// the user's own that no one else may enter.
std::string lockFolder();

// Where the lock file of a key lives in folder: trimbelo-KEY.lock, where a key becomes
// letters, digits, '.', '-' and '_' only, cut short, with a hash of the whole key: a port's
// name never chooses a path.
std::string lockFilePath(const std::string& folder, std::string_view key);

} // namespace trimbelo
