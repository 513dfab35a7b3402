/*
 * Reads a file block by block into memory, with one version for Windows and one for POSIX systems.
 * Both check the file type before opening and stop with TooLarge once the bytes pass the limit. A
 * failure comes back through failed(), which carries no bytes, so a part of a file is never
 * returned.
 */
#include "common/RegularFile.h"

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trimbelo {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

FileContents failed(FileReadFailure why, int error = 0) {
    FileContents result;
    result.failure = why;
    result.systemError = error;
    return result;
}

} // namespace

#if defined(_WIN32)

FileContents readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        return failed(FileReadFailure::CannotOpen, ENOENT);
    }
    if (!std::filesystem::is_regular_file(status)) {
        return failed(FileReadFailure::NotRegularFile);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return failed(FileReadFailure::CannotOpen, EACCES);
    }
    FileContents result;
    std::vector<char> block(kBlockSize);
    // The last, short block makes read() fail although it delivered bytes; gcount() keeps those.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        result.bytes.insert(result.bytes.end(), block.data(), block.data() + in.gcount());
        // Checked after the append, so exactly limit bytes are accepted, and memory passes the
        // limit by at most one block.
        if (result.bytes.size() > limit) {
            return failed(FileReadFailure::TooLarge);
        }
    }
    if (in.bad()) {
        return failed(FileReadFailure::ReadError, EIO);
    }
    return result;
}

#else

FileContents readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        return failed(FileReadFailure::CannotOpen, errno);
    }
    if (!S_ISREG(before.st_mode)) {
        return failed(FileReadFailure::NotRegularFile);
    }
    // O_NONBLOCK keeps open from waiting on a FIFO, and O_NOCTTY keeps a terminal from becoming
    // the controlling one.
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
    // The size only saves reallocations; the loop still reads to the real end, as the file may
    // grow meanwhile.
    if (opened.st_size > 0 && static_cast<std::size_t>(opened.st_size) <= limit) {
        result.bytes.reserve(static_cast<std::size_t>(opened.st_size));
    }
    std::vector<std::uint8_t> block(kBlockSize);
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        // A signal interrupted the read before it took anything, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // Saved first, because close may change errno.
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

#endif

} // namespace trimbelo
