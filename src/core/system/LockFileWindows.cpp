#include "system/LockFile.h"

#include "system/WindowsCalls.h"

#include <system_error>

namespace trimbelo {

namespace {

// The byte that is locked: far past the end of any lock file, so that a waiter can read
// the holder's stamp (LockFileEx locks are mandatory for the bytes they cover).
constexpr DWORD kLockedByteHigh = 0x80000000u;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

OVERLAPPED at(DWORD offsetHigh) {
    OVERLAPPED where{};
    where.OffsetHigh = offsetHigh;
    return where;
}

// A folder, not a link or junction in its place.
bool plainFolder(const std::filesystem::path& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

} // namespace

// On Windows the private folder is one below the user's local application data folder,
// which only the user (and the administrators) may enter.
std::optional<LockFile> LockFile::open(const std::filesystem::path& folder, std::string_view name,
                                       Folder kind) {
    if (kind == Folder::Private) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (!plainFolder(folder)) {
        return std::nullopt;
    }
    const std::filesystem::path path = folder / windows::wideFromUtf8(name);
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    // Only a regular file counts.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        ::CloseHandle(file);
        return std::nullopt;
    }
    return LockFile(reinterpret_cast<std::intptr_t>(file));
}

LockFile::Try LockFile::tryLock() {
    OVERLAPPED where = at(kLockedByteHigh);
    if (!::LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                      0, &where)) {
        const DWORD error = ::GetLastError();
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? Try::Busy : Try::Failed;
    }
    locked_ = true;
    return Try::Taken;
}

void LockFile::unlock() {
    if (locked_) {
        OVERLAPPED where = at(kLockedByteHigh);
        ::UnlockFileEx(handleOf(handle_), 0, 1, 0, &where);
        locked_ = false;
    }
}

std::optional<std::int64_t> LockFile::readStamp() const {
    std::int64_t stamp = 0;
    DWORD got = 0;
    OVERLAPPED where = at(0);
    if (!::ReadFile(handleOf(handle_), &stamp, sizeof stamp, &got, &where) || got != sizeof stamp) {
        return std::nullopt;
    }
    return stamp;
}

void LockFile::writeStamp(std::int64_t stamp) {
    DWORD wrote = 0;
    OVERLAPPED where = at(0);
    ::WriteFile(handleOf(handle_), &stamp, sizeof stamp, &wrote, &where);
}

void LockFile::close() {
    if (handle_ != kNoHandle) {
        unlock();
        ::CloseHandle(handleOf(handle_));
        handle_ = kNoHandle;
    }
}

} // namespace trimbelo
