#include "JackClientLock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace trimbelo {

namespace {

// The lock is held for one client open or close, some 20 ms on an idle machine and whole
// seconds on a heavily loaded one (a full parallel test run over one server). A holder
// stuck in JACK for longer is given up on, so that it never holds another program for
// more than that.
constexpr auto kLongestWait = std::chrono::seconds(20);

// One lock file for every name: clients of different names opened and closed at once were
// also seen to hang in jack_client_close under load, so all of ours take turns. It sits
// beside JACK's own sockets, one per user as JACK's socket names are.
constexpr std::uint32_t kLockFiles = 1;

std::string lockPath(std::string_view clientName) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : clientName) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm", ec)
                                          ? std::filesystem::path("/dev/shm")
                                          : std::filesystem::temp_directory_path(ec);
    return (dir / ("trimbelo-jack-clients-" + std::to_string(::getuid()) + "-" +
                   std::to_string(hash % kLockFiles) + ".lock"))
        .string();
}

} // namespace

JackClientLock::JackClientLock(bool onJack, std::string_view clientName) {
    if (!onJack) {
        return;
    }
    const int fd =
        ::open(lockPath(clientName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fd_ = fd;
}

JackClientLock::~JackClientLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

} // namespace trimbelo
