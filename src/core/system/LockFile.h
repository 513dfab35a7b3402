#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace trimbelo {

// An advisory lock on a lock file of ours, tried and never waited for: flock on POSIX,
// LockFileEx on Windows (on a byte far past the file's end, so that the file's own bytes
// stay readable while it is held). Every lock file of the programs is one of these.
class LockFile {
public:
    // Where the file lives. A private folder is made when missing (mode 0700) and used only
    // while it is a real folder, not a link, of the user's own that nobody else may enter; a
    // shared one (such as /dev/shm) has only to exist. Either way the lock file is opened
    // without following a link and used only while it is a regular file of the user's.
    enum class Folder { Private, Shared };
    enum class Try { Taken, Busy, Failed };

    // Opens (or makes, mode 0600) folder/name; nothing when it cannot be had safely.
    static std::optional<LockFile> open(const std::filesystem::path& folder, std::string_view name,
                                        Folder kind);

    ~LockFile();
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    Try tryLock();
    void unlock();

    // The file's first eight bytes, which a holder may leave for the waiters (when it took
    // the lock); nothing before a holder wrote them.
    std::optional<std::int64_t> readStamp() const;
    void writeStamp(std::int64_t stamp);

private:
    explicit LockFile(std::intptr_t handle) : handle_(handle) {}
    void close();

    static constexpr std::intptr_t kNoHandle = -1;
    std::intptr_t handle_ = kNoHandle; // a file descriptor, or a Windows HANDLE
    bool locked_ = false;
};

} // namespace trimbelo
