#include "device/CardLock.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trimbelo {

namespace {

// Room for a readable name, well inside a file name's limit.
constexpr std::size_t kLongestKeyName = 80;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    }
    return out;
}

std::string fileNameOf(std::string_view key) {
    std::string name;
    for (const char c : key.substr(0, kLongestKeyName)) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return "trimbelo-" + name + "-" + hex(fnv1a(key)) + ".lock";
}

} // namespace

std::string lockFolder() {
    return "/tmp/trimbelo-" + std::to_string(::getuid());
}

std::string lockFilePath(const std::string& folder, std::string_view key) {
    return folder + "/" + fileNameOf(key);
}

std::string cardFileLockKey(const std::string& cardPath) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(cardPath, ec);
    if (ec) {
        path = std::filesystem::absolute(cardPath, ec);
    }
    return "card-" + (ec ? cardPath : path.string());
}

std::string portLockKey(std::string_view system, std::string_view server,
                        std::string_view portName) {
    // The server's length keeps "a" + "b:c" apart from "a:b" + "c".
    return "port-" + std::string(system) + "-" + std::to_string(server.size()) + ":" +
           std::string(server) + ":" + std::string(portName);
}

namespace {

// The lock folder opened, or -1 when it cannot be had safely: it is made when missing, and
// taken only as a folder (no link followed) of our own with no access for anyone else.
// Another user who made it first, or a link planted in its place, leaves us without locks,
// never with a lock file that they can reach.
int openLockFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return -1;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

CardLock CardLock::tryTake(std::string_view key) {
    return tryTakeIn(lockFolder(), key);
}

CardLock CardLock::tryTakeIn(const std::string& folder, std::string_view key) {
    CardLock lock;
    const int dir = openLockFolder(folder);
    if (dir < 0) {
        return lock;
    }
    const int fd =
        ::openat(dir, fileNameOf(key).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    ::close(dir);
    if (fd < 0) {
        return lock;
    }
    // Only a regular file of ours counts.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        lock.state_ = taken ? State::Busy : State::Unavailable;
        return lock;
    }
    lock.fd_ = fd;
    lock.state_ = State::Held;
    return lock;
}

CardLock::~CardLock() {
    release();
}

CardLock::CardLock(CardLock&& other) noexcept : fd_(other.fd_), state_(other.state_) {
    other.fd_ = -1;
    other.state_ = State::Unavailable;
}

CardLock& CardLock::operator=(CardLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = other.fd_;
        state_ = other.state_;
        other.fd_ = -1;
        other.state_ = State::Unavailable;
    }
    return *this;
}

void CardLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace trimbelo
