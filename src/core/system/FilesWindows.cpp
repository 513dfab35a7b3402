#include "common/RegularFile.h"
#include "system/FileCalls.h"
#include "system/WindowsCalls.h"

#include <algorithm>

namespace trimbelo {

namespace {

constexpr DWORD kBlockSize = 64 * 1024;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

FileContents failed(FileReadFailure why, int error = 0) {
    FileContents result;
    result.failure = why;
    result.systemError = error;
    return result;
}

} // namespace

namespace files {

// The read-only attribute holds for every user, administrators too; opening for writing
// then answers with the file's access list (a FIFO, which would wait, is not a file on
// Windows; the caller checked that the path is a regular file).
std::error_code checkWritable(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return std::make_error_code(std::errc::permission_denied);
    }
    const windows::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? std::error_code() : windows::lastError();
}

std::error_code checkFolderWritable(const std::filesystem::path& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return windows::lastError();
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
               ? std::error_code()
               : std::make_error_code(std::errc::not_a_directory);
}

// A save's folder is the user's to choose; who owns a file there is its access list's
// matter on Windows, which a temporary file of another user's keeps to them.
bool ownedByUser(const std::filesystem::path&) {
    return true;
}

std::error_code writeNewFile(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes) {
    const windows::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return windows::lastError();
    }
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kBlockSize));
        DWORD wrote = 0;
        if (!::WriteFile(file.get(), bytes.data(), chunk, &wrote, nullptr) || wrote == 0) {
            return windows::lastError();
        }
        bytes = bytes.subspan(wrote);
    }
    return ::FlushFileBuffers(file.get()) ? std::error_code() : windows::lastError();
}

std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? std::error_code()
               : windows::lastError();
}

} // namespace files

// Devices (NUL, CON, COM1) and pipes are refused on the open handle, before any read.
FileContents readRegularFile(const std::filesystem::path& path, std::size_t limit) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return failed(FileReadFailure::CannotOpen, windows::lastError().value());
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return failed(FileReadFailure::NotRegularFile);
    }
    const windows::Handle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return failed(FileReadFailure::CannotOpen, windows::lastError().value());
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return failed(FileReadFailure::NotRegularFile);
    }
    FileContents result;
    const std::uint64_t size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (size > 0 && size <= limit) {
        result.bytes.reserve(static_cast<std::size_t>(size));
    }
    std::vector<std::uint8_t> block(kBlockSize);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), block.data(), kBlockSize, &got, nullptr)) {
            return failed(FileReadFailure::ReadError, windows::lastError().value());
        }
        if (got == 0) {
            break;
        }
        result.bytes.insert(result.bytes.end(), block.begin(), block.begin() + got);
        if (result.bytes.size() > limit) {
            return failed(FileReadFailure::TooLarge);
        }
    }
    return result;
}

} // namespace trimbelo
