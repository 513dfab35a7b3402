#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace trimbelo {

// The most any reader takes from one file or stream: far beyond any file of ours, so that
// an endless source is refused instead of filling the memory.
inline constexpr std::size_t kFileReadLimit = 16u << 20;

enum class FileReadFailure {
    CannotOpen,     // missing, or may not be read (systemError says why)
    NotRegularFile, // a directory, FIFO, device or socket: never opened
    TooLarge,       // more than the limit
    ReadError,      // a read failed (systemError says why)
};

struct FileContents {
    std::vector<std::uint8_t> bytes;
    std::optional<FileReadFailure> failure;
    int systemError = 0;
};

// Reads a whole regular file (a link is followed), in blocks, up to limit bytes. Anything
// else is refused at once: the type is checked before the file is opened, and again on
// the open file, which is opened without waiting so a FIFO put in its place cannot hang.
FileContents readRegularFile(const std::filesystem::path& path, std::size_t limit = kFileReadLimit);

} // namespace trimbelo
