#include "common/AtomicFile.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "system/FileCalls.h"
#include "system/Utf8Path.h"

#include <cctype>
#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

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
        if (!fs::is_regular_file(fs::symlink_status(p, fileError)) || !files::ownedByUser(p)) {
            continue;
        }
        const auto changed = fs::last_write_time(p, fileError);
        if (!fileError && now - changed >= kStaleTemporaryFileAge) {
            fs::remove(p, fileError);
        }
    }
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
            return formatText(texts::kNotRegularFile, utf8FromPath(requested));
        }
        // A file we may not write is refused, although its folder would let us replace it.
        if (const std::error_code denied = files::checkWritable(target)) {
            return denied.message();
        }
    }
    removeStaleTemporaryFiles(target.parent_path());

    std::random_device random;
    fs::path temp;
    std::error_code error = std::make_error_code(std::errc::file_exists);
    for (int attempt = 0; attempt < 8 && error == std::errc::file_exists; ++attempt) {
        // A short name of its own, so a long target name cannot make it too long.
        temp = target.parent_path() / (std::string(kTemporaryPrefix) +
                                       formatText("%08x", static_cast<unsigned>(random())) +
                                       std::string(kTemporarySuffix));
        error = files::writeNewFile(temp, bytes);
    }
    if (error == std::errc::file_exists) {
        return error.message(); // eight names taken: not ours to remove
    }
    if (!error && exists) {
        fs::permissions(temp, status.permissions(), ec);
    }
    if (!error) {
        error = files::replaceFile(temp, target);
        if (!error) {
            return std::nullopt;
        }
    }
    fs::remove(temp, ec);
    return error.message();
}

} // namespace trimbelo
