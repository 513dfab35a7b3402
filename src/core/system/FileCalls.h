#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

// The file calls of the atomic save (common/AtomicFile), one set per system (FilesPosix.cpp,
// FilesWindows.cpp); the reader of regular files (common/RegularFile) is there too.
namespace trimbelo::files {

// Whether we may write the file at path, without opening it (opening a FIFO waits for a
// reader): nothing when we may, else why not.
std::error_code checkWritable(const std::filesystem::path& path);

// Whether we may make and remove files in folder: nothing when we may, else why not. On
// Windows that is the folder's access list's to say, which only an attempt asks.
std::error_code checkFolderWritable(const std::filesystem::path& folder);

// Whether the file (not a link's target) is the user's own. A temporary file of another
// user's is never removed.
bool ownedByUser(const std::filesystem::path& path);

// Makes the file at path, which must not exist yet (std::errc::file_exists when it does),
// holding bytes, flushed to the disk.
std::error_code writeNewFile(const std::filesystem::path& path,
                             std::span<const std::uint8_t> bytes);

// Puts the file from in the place of to, replacing it at once (rename on POSIX; MoveFileExW
// with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH on Windows).
std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace trimbelo::files
