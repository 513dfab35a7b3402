#include "common/RegularFile.h"
#include "system/FileCalls.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trimbelo {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

FileContents failed(FileReadFailure why, int error = 0) {
    FileContents result;
    result.failure = why;
    result.systemError = error;
    return result;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace

namespace files {

std::error_code checkWritable(const std::filesystem::path& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? std::error_code()
                                                                      : lastError();
}

std::error_code checkFolderWritable(const std::filesystem::path& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? std::error_code()
                                                                               : lastError();
}

bool ownedByUser(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

std::error_code writeNewFile(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        return lastError();
    }
    std::error_code error;
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        error = lastError();
    }
    if (::close(fd) != 0 && !error) {
        error = lastError();
    }
    return error;
}

std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : lastError();
}

} // namespace files

FileContents readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        return failed(FileReadFailure::CannotOpen, errno);
    }
    if (!S_ISREG(before.st_mode)) {
        return failed(FileReadFailure::NotRegularFile);
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return failed(FileReadFailure::CannotOpen, errno);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd); // replaced since the check
        return failed(FileReadFailure::NotRegularFile);
    }
    FileContents result;
    if (opened.st_size > 0 && static_cast<std::size_t>(opened.st_size) <= limit) {
        result.bytes.reserve(static_cast<std::size_t>(opened.st_size));
    }
    std::vector<std::uint8_t> block(kBlockSize);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return failed(FileReadFailure::ReadError, error);
        }
        if (got == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), block.begin(), block.begin() + got);
        if (result.bytes.size() > limit) {
            ::close(fd);
            return failed(FileReadFailure::TooLarge);
        }
    }
    ::close(fd);
    return result;
}

} // namespace trimbelo
