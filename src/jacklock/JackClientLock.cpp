#include "JackClientLock.h"

#include "system/LockFile.h"
#include "system/System.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace trimbelo {

namespace {

// A holder keeps the lock for one open: some 20 ms on an idle machine, a few hundred on a
// loaded one. One that has held it for longer than this is stuck in libjack, and waiting
// for it would only pass its hang on. Waiters behind holders that each let go in time
// wait on, up to the longest wait.
constexpr auto kLongestHold = std::chrono::milliseconds(600);
constexpr auto kLongestWait = std::chrono::seconds(10);
constexpr auto kPollTime = std::chrono::milliseconds(2);

// Beside JACK's own sockets, one set per user as theirs are.
constexpr const char* kLockFolder = "/dev/shm";

std::string lockName(std::string_view clientName) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : clientName) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return "trimbelo-jack-name-" + userId() + "-" + std::to_string(hash) + ".lock";
}

// When the holder took the lock, in the machine's monotonic clock (steady_clock is
// CLOCK_MONOTONIC, the same in every process): the holder writes it into the file, a
// waiter reads it.
std::int64_t monotonicNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t heldSince(const LockFile& file) {
    return file.readStamp().value_or(0);
}

// The holders this process has given up on, by lock file: not waited for a second time.
std::mutex givenUpMutex;
std::map<std::string, std::int64_t>& givenUp() {
    static std::map<std::string, std::int64_t> holders;
    return holders;
}

bool gaveUpOn(const std::string& path, std::int64_t holder) {
    const std::lock_guard lock(givenUpMutex);
    const auto at = givenUp().find(path);
    return at != givenUp().end() && at->second == holder;
}

std::mutex handlerMutex;
JackNoticeHandler& handler() {
    static JackNoticeHandler h;
    return h;
}

} // namespace

JackClientLock::JackClientLock(std::string_view clientName) {
    take(std::string(clientName),
         "opening a JACK client named \"" + std::string(clientName) + "\"");
}

JackClientLock::JackClientLock(ServerTurn) {
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    const std::string name = server != nullptr && *server != '\0' ? server : "default";
    // A NUL cannot be in a client's name: the two kinds of key never meet.
    take(std::string("server") + '\0' + name,
         "opening or closing a JACK client on the server \"" + name + "\"");
}

void JackClientLock::take(const std::string& key, std::string_view what) {
    const std::string path = lockName(key);
    // A file that someone else made, or that is not a plain file, is not ours to lock.
    std::optional<LockFile> file = LockFile::open(kLockFolder, path, LockFile::Folder::Shared);
    if (!file) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    std::int64_t holder = heldSince(*file);
    auto holderSeen = std::chrono::steady_clock::now();
    for (;;) {
        const LockFile::Try attempt = file->tryLock();
        if (attempt == LockFile::Try::Taken) {
            break;
        }
        if (attempt == LockFile::Try::Failed) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        if (const std::int64_t since = heldSince(*file); since != holder) {
            holder = since; // the lock changed hands: the next holder gets its own time
            holderSeen = now;
        }
        // Since this waiter saw it take the lock, or since it wrote its time if that is
        // less (a time not written yet is the last holder's, older).
        const auto held = std::min(std::chrono::nanoseconds(monotonicNow() - holder),
                                   std::chrono::nanoseconds(now - holderSeen));
        if (held >= kLongestHold || now >= deadline || gaveUpOn(path, holder)) {
            {
                const std::lock_guard lock(givenUpMutex);
                givenUp()[path] = holder;
            }
            noteJackClient("another program has been " + std::string(what) +
                           " for too long; going on without waiting for it");
            return;
        }
        std::this_thread::sleep_for(kPollTime);
    }
    file->writeStamp(monotonicNow());
    file_ = std::make_unique<LockFile>(std::move(*file));
}

JackClientLock::~JackClientLock() = default;

void setJackNoticeHandler(JackNoticeHandler h) {
    const std::lock_guard lock(handlerMutex);
    handler() = std::move(h);
}

void noteJackClient(const std::string& text, JackNotice kind) {
    JackNoticeHandler h;
    {
        const std::lock_guard lock(handlerMutex);
        h = handler();
    }
    if (h) {
        h(kind, text);
    }
}

} // namespace trimbelo
