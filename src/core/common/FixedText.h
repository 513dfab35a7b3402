#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace trimbelo {

// A NUL-terminated 8-bit (Windows-1252) text field of N bytes, as the document and the
// file hold it: at most N - 1 characters.
template <std::size_t N> class FixedText {
public:
    static constexpr std::size_t kCapacity = N - 1;

    FixedText() { bytes_.fill('\0'); }

    // The text up to its NUL (never past the field).
    std::string str() const {
        const auto end = std::find(bytes_.begin(), bytes_.end(), '\0');
        return std::string(bytes_.begin(), end);
    }

    // Stores text, cut to the field; gives false when it had to cut.
    bool assign(std::string_view text) {
        bytes_.fill('\0');
        const std::size_t n = std::min(text.size(), kCapacity);
        std::copy_n(text.begin(), n, bytes_.begin());
        return n == text.size();
    }

    const std::array<char, N>& bytes() const { return bytes_; }
    std::array<char, N>& bytes() { return bytes_; }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> bytes_;
};

} // namespace trimbelo
