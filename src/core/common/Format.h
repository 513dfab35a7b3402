#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace trimbelo {

namespace detail {
template <typename T> decltype(auto) formatArg(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.c_str();
    } else {
        return value;
    }
}
} // namespace detail

// Fills a printf-style text ("Switched socket %d") with its values; std::string values
// go in for %s. The pattern is always one of ours (common/Texts.h), never outside input.
template <typename... Args> std::string formatText(std::string_view pattern, const Args&... args) {
    const std::string fmt(pattern);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
    const int n = std::snprintf(nullptr, 0, fmt.c_str(), detail::formatArg(args)...);
    if (n < 0) {
        return fmt;
    }
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt.c_str(), detail::formatArg(args)...);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace trimbelo
