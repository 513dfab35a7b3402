#include "system/LockFile.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trimbelo {

namespace {

// The folder opened, or -1 when it cannot be had safely. Another user who made a private
// folder first, or a link planted in its place, leaves us without locks, never with a
// lock file that they can reach.
int openFolder(const std::filesystem::path& folder, LockFile::Folder kind) {
    if (kind == LockFile::Folder::Private && ::mkdir(folder.c_str(), 0700) != 0 &&
        errno != EEXIST) {
        return -1;
    }
    const int flags =
        O_RDONLY | O_DIRECTORY | O_CLOEXEC | (kind == LockFile::Folder::Private ? O_NOFOLLOW : 0);
    const int fd = ::open(folder.c_str(), flags);
    if (fd < 0 || kind == LockFile::Folder::Shared) {
        return fd;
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

std::optional<LockFile> LockFile::open(const std::filesystem::path& folder, std::string_view name,
                                       Folder kind) {
    const int dir = openFolder(folder, kind);
    if (dir < 0) {
        return std::nullopt;
    }
    const int fd =
        ::openat(dir, std::string(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    ::close(dir);
    if (fd < 0) {
        return std::nullopt;
    }
    // Only a regular file of ours counts.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) {
        ::close(fd);
        return std::nullopt;
    }
    return LockFile(fd);
}

LockFile::Try LockFile::tryLock() {
    if (::flock(static_cast<int>(handle_), LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? Try::Busy : Try::Failed;
    }
    locked_ = true;
    return Try::Taken;
}

void LockFile::unlock() {
    if (locked_) {
        ::flock(static_cast<int>(handle_), LOCK_UN);
        locked_ = false;
    }
}

std::optional<std::int64_t> LockFile::readStamp() const {
    std::int64_t stamp = 0;
    if (::pread(static_cast<int>(handle_), &stamp, sizeof stamp, 0) != sizeof stamp) {
        return std::nullopt;
    }
    return stamp;
}

void LockFile::writeStamp(std::int64_t stamp) {
    [[maybe_unused]] const auto written =
        ::pwrite(static_cast<int>(handle_), &stamp, sizeof stamp, 0);
}

void LockFile::close() {
    if (handle_ != kNoHandle) {
        unlock();
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
}

} // namespace trimbelo
