#pragma once

#include <cstdio>
#include <optional>
#include <span>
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

// A value of the kinds most of our texts take: an int, or a text.
struct PlainArg {
    const char* text = nullptr; // a text, or nullptr for the number
    int number = 0;
};
template <typename T>
inline constexpr bool kPlainArg =
    std::is_same_v<T, int> || std::is_same_v<T, std::string> || std::is_same_v<T, const char*>;
inline PlainArg plainArg(int value) {
    return {nullptr, value};
}
inline PlainArg plainArg(const std::string& value) {
    return {value.c_str(), 0};
}
inline PlainArg plainArg(const char* value) {
    return {value, 0};
}

// The pattern filled as snprintf fills it, when it holds no conversion but %d, %i, %s and
// %% and each takes a value of its kind; otherwise nothing (snprintf then does it).
std::optional<std::string> formatPlain(std::string_view pattern, std::span<const PlainArg> args);
} // namespace detail

// Fills a printf-style text ("Switched socket %d") with its values; std::string values
// go in for %s. The pattern is always one of ours (common/Texts.h), never outside input.
template <typename... Args> std::string formatText(std::string_view pattern, const Args&... args) {
    // Most texts take ints and texts only: filled without printf's machinery, which every
    // socket's description would otherwise go through a few times.
    if constexpr (sizeof...(Args) > 0 && (detail::kPlainArg<Args> && ...)) {
        const detail::PlainArg plain[] = {detail::plainArg(args)...};
        if (auto text = detail::formatPlain(pattern, plain)) {
            return std::move(*text);
        }
    }
    // One pass into a buffer on the stack for the usual short text, the pattern made
    // NUL-terminated there too: every socket's description is formatted so.
    constexpr std::size_t kShort = 256;
    char shortPattern[kShort];
    std::string longPattern;
    const char* fmt = shortPattern;
    if (pattern.size() < kShort) {
        pattern.copy(shortPattern, pattern.size());
        shortPattern[pattern.size()] = '\0';
    } else {
        longPattern.assign(pattern);
        fmt = longPattern.c_str();
    }
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#endif
    char shortOut[kShort];
    const int n = std::snprintf(shortOut, kShort, fmt, detail::formatArg(args)...);
    if (n < 0) {
        return std::string(pattern);
    }
    if (static_cast<std::size_t>(n) < kShort) {
        return std::string(shortOut, static_cast<std::size_t>(n));
    }
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt, detail::formatArg(args)...);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    out.resize(static_cast<std::size_t>(n));
    return out;
}

} // namespace trimbelo
