#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace trimbelo {

// Our strings hold paths as UTF-8 on every system. std::filesystem reads a plain narrow
// string in the system's code page on Windows, so a path made from one of ours goes
// through here (and becomes UTF-16 there); on POSIX the bytes pass as they are.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

} // namespace trimbelo
