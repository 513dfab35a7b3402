#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace trimbelo {

// Replaces the file at path with bytes, or leaves it exactly as it was: the bytes go to a
// new file in the same folder, flushed to disk, which is then renamed over the target.
// A file the user may not write is refused even when its folder would allow the rename;
// a symbolic link keeps pointing at the (replaced) file it names. Gives nothing on
// success, else the system's reason ("No such file or directory").
std::optional<std::string> replaceFileAtomically(const std::filesystem::path& path,
                                                 std::span<const std::uint8_t> bytes);

} // namespace trimbelo
