#include "JackClientLock.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trimbelo {

namespace {

// An open takes some 20 ms on an idle machine and whole seconds on a heavily loaded one
// (a full parallel test run over one server); a holder that keeps the lock for longer is
// stuck in libjack with its server, and waiting for it would only pass its hang on.
constexpr auto kLongestWait = std::chrono::seconds(3);
constexpr auto kPollTime = std::chrono::milliseconds(2);

// The server the client is opened on: the one libjack takes too.
std::string currentServer() {
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    return server != nullptr && *server != '\0' ? server : "default";
}

std::string lockPath(std::string_view clientName) {
    std::uint32_t hash = 2166136261u; // FNV-1a, over the server's name, a NUL, the client's
    const std::string key = currentServer() + '\0' + std::string(clientName);
    for (const char c : key) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Beside JACK's own sockets, one set per user as theirs are.
    return "/dev/shm/trimbelo-jack-name-" + std::to_string(::getuid()) + "-" +
           std::to_string(hash) + ".lock";
}

// A file that someone else made, or that is not a plain file, is not ours to lock.
bool ownPlainFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid();
}

std::mutex handlerMutex;
JackNoticeHandler& handler() {
    static JackNoticeHandler h;
    return h;
}

} // namespace

JackClientLock::JackClientLock(std::string_view clientName) {
    const std::string path = lockPath(clientName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return;
    }
    if (!ownPlainFile(fd)) {
        ::close(fd);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            noteJackClient("another program has been opening a JACK client named \"" +
                           std::string(clientName) + "\" on this server for over " +
                           std::to_string(kLongestWait.count()) +
                           " s; opening ours without waiting for it");
            return;
        }
        std::this_thread::sleep_for(kPollTime);
    }
    fd_ = fd;
}

JackClientLock::~JackClientLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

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
