#include "common/AtomicFile.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string_view>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace trimbelo {

namespace {

constexpr std::string_view kTemporaryPrefix = ".trimbelo-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryDigits = 8;

std::string systemReason(int error) {
    return std::generic_category().message(error);
}

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    const std::string_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
    for (const char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)) ||
            std::isupper(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Removes temporary files of ours that a killed save left in folder: only regular files
// of our name and owner, not changed for kStaleTemporaryFileAge (a save in progress
// writes its file within moments). Anything else stays, whatever its name.
void removeStaleTemporaryFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!isTemporaryName(p.filename().string())) {
            continue;
        }
        std::error_code fileError;
        if (!fs::is_regular_file(fs::symlink_status(p, fileError))) {
            continue;
        }
#if !defined(_WIN32)
        struct stat info {};
        if (::lstat(p.c_str(), &info) != 0 || info.st_uid != ::geteuid()) {
            continue;
        }
#endif
        const auto changed = fs::last_write_time(p, fileError);
        if (!fileError && now - changed >= kStaleTemporaryFileAge) {
            fs::remove(p, fileError);
        }
    }
}

// Whether we may write path, without opening it (opening a FIFO waits for a reader).
bool mayWrite(const std::filesystem::path& path) {
#if defined(_WIN32)
    return _waccess(path.c_str(), 2) == 0;
#else
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
#endif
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
    const fs::file_status status = fs::symlink_status(target, ec);
    const bool exists = fs::exists(status);
    if (exists) {
        if (fs::is_directory(status)) {
            return systemReason(EISDIR);
        }
        // rename would put a file in the place of a device node, FIFO or socket.
        if (!fs::is_regular_file(status)) {
            return formatText(texts::kNotRegularFile, requested.string());
        }
        // A file we may not write is refused, although its folder would let us replace it.
        if (!mayWrite(target)) {
            return systemReason(errno);
        }
    }
    removeStaleTemporaryFiles(target.parent_path());

    std::random_device random;
    fs::path temp;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < 8 && !file; ++attempt) {
        // A short name of its own, so a long target name cannot make it too long.
        temp = target.parent_path() / (std::string(kTemporaryPrefix) +
                                       formatText("%08x", static_cast<unsigned>(random())) +
                                       std::string(kTemporarySuffix));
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
        fs::permissions(temp, status.permissions(), ec);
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
