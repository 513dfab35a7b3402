#include "device/CardLock.h"

#include "system/System.h"
#include "system/Utf8Path.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace trimbelo {

namespace {

// Room for a readable name, well inside a file name's limit.
constexpr std::size_t kLongestKeyName = 80;

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast gives bytes above 0x7F the same hash whether char is signed or not.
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
    return utf8FromPath(userLockFolder());
}

std::string lockFilePath(const std::string& folder, std::string_view key) {
    return utf8FromPath(pathFromUtf8(folder) / fileNameOf(key));
}

std::string cardFileLockKey(const std::string& cardPath) {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::weakly_canonical(pathFromUtf8(cardPath), ec);
    if (ec) {
        path = std::filesystem::absolute(pathFromUtf8(cardPath), ec);
    }
    return "card-" + (ec ? cardPath : utf8FromPath(path));
}

std::string portLockKey(std::string_view system, std::string_view server,
                        std::string_view portName) {
    // The server's length keeps "a" + "b:c" apart from "a:b" + "c".
    return "port-" + std::string(system) + "-" + std::to_string(server.size()) + ":" +
           std::string(server) + ":" + std::string(portName);
}

CardLock CardLock::tryTake(std::string_view key) {
    return tryTakeIn(lockFolder(), key);
}

CardLock CardLock::tryTakeIn(const std::string& folder, std::string_view key) {
    CardLock lock;
    std::optional<LockFile> file =
        LockFile::open(pathFromUtf8(folder), fileNameOf(key), LockFile::Folder::Private);
    if (!file) {
        return lock;
    }
    switch (file->tryLock()) {
    case LockFile::Try::Taken:
        lock.file_ = std::move(file);
        lock.state_ = State::Held;
        break;
    case LockFile::Try::Busy:
        lock.state_ = State::Busy;
        break;
    case LockFile::Try::Failed:
        break;
    }
    return lock;
}

} // namespace trimbelo
