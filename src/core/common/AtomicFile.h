#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace trimbelo {

// Our temporary files are named ".trimbelo-" + 8 hex digits + ".tmp"; one left by a save
// that was killed is removed by a later save into the same folder once it is this old.
inline constexpr std::chrono::seconds kStaleTemporaryFileAge{60};

// Replaces the file at path with bytes, or leaves it exactly as it was: the bytes go to a
// new file in the same folder, flushed to disk, which is then renamed over the target.
// A target that exists and is not a regular file (a directory, FIFO, device, socket) is
// refused without being opened; a file the user may not write is refused even when its
// folder would allow the rename; a symbolic link keeps pointing at the (replaced) regular
// file it names. Gives nothing on success, else the reason ("No such file or directory",
// "PATH is not a regular file.").
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                 std::span<const std::uint8_t> bytes);

} // namespace trimbelo
