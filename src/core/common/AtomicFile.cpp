#include "common/AtomicFile.h"

#include "common/Format.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace trimbelo {

namespace {

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

} // namespace

std::optional<std::string> replaceFileAtomically(const std::filesystem::path& requested,
                                                 std::span<const std::uint8_t> bytes) {
    namespace fs = std::filesystem;
    if (requested.empty()) {
        return systemReason(ENOENT);
    }
    std::error_code ec;
    fs::path target = requested;
    if (fs::is_symlink(target, ec)) {
        target = fs::canonical(target, ec); // replace the file the link names, keep the link
        if (ec) {
            return ec.message();
        }
    }
    const bool exists = fs::exists(target, ec);
    if (exists) {
        if (fs::is_directory(target, ec)) {
            return systemReason(EISDIR);
        }
        // A file we may not write is refused, although its folder would let us replace it.
        std::FILE* probe = std::fopen(target.string().c_str(), "ab");
        if (!probe) {
            return systemReason(errno);
        }
        std::fclose(probe);
    }

    std::random_device random;
    fs::path temp;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        // A short name of its own, so a long target name cannot make it too long.
        temp = target.parent_path() /
               formatText(".trimbelo-%08x.tmp", static_cast<unsigned>(random()));
        file = std::fopen(temp.string().c_str(), "wbx");
        if (!file && errno != EEXIST) {
            break;
        }
    }
    if (!file) {
        return systemReason(errno);
    }
    int error = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fflush(file) != 0) {
        error = errno;
    }
#if defined(_WIN32)
    if (!error && _commit(_fileno(file)) != 0) {
        error = errno;
    }
#else
    if (!error && fsync(fileno(file)) != 0) {
        error = errno;
    }
#endif
    if (std::fclose(file) != 0 && !error) {
        error = errno;
    }
    if (!error && exists) {
        fs::permissions(temp, fs::status(target, ec).permissions(), ec);
    }
    if (!error) {
        fs::rename(temp, target, ec);
        if (!ec) {
            return std::nullopt;
        }
        error = ec.value();
    }
    fs::remove(temp, ec);
    return systemReason(error ? error : EIO);
}

} // namespace trimbelo
