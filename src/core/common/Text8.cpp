#include "common/Text8.h"

#include <array>
#include <cstdint>

namespace trimbelo {

namespace {

// Windows-1252 bytes 0x80-0x9F; the five it leaves undefined stand for themselves.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t toCodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80u];
    }
    return byte;
}

std::size_t utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : 3; // Windows-1252 has nothing above 0xFFFF
}

char* putUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The Windows-1252 byte of a code point, or nothing.
bool toByte(char32_t c, unsigned char& byte) {
    // Outside 0x80-0x9F the byte and the code point are equal. U+0080 is in neither range nor in
    // the table, so it has no byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Decodes one UTF-8 sequence at text[at]; gives the code point and advances at, or
// gives false (and advances one byte) for a malformed sequence.
bool decodeUtf8(std::string_view text, std::size_t& at, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t extra = 0;
    // The smallest code point that needs this length; a lower value is an overlong form and is
    // refused below.
    char32_t minimum = 0;
    if (lead < 0x80) {
        c = lead;
        ++at;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++at;
        return false;
    }
    // The sequence needs extra + 1 bytes, so this keeps text[at + i] inside the text.
    if (text.size() - at <= extra) {
        ++at;
        return false;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        c = (c << 6) | (b & 0x3Fu);
    }
    // Refuses overlong forms, values past Unicode and surrogates. C0 80 gives 0, below 0x80; as
    // only one byte is skipped, utf8ToText8 makes two '?' of it.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return false;
    }
    at += extra + 1;
    return true;
}

} // namespace

std::string text8ToUtf8(std::string_view text8) {
    // Sized first and written in place: the describe of every socket passes here.
    std::size_t size = 0;
    for (char ch : text8) {
        size += utf8Length(toCodePoint(static_cast<unsigned char>(ch)));
    }
    if (size == text8.size()) {
        return std::string(text8); // ASCII only
    }
    std::string out(size, '\0');
    char* at = out.data();
    for (char ch : text8) {
        at = putUtf8(at, toCodePoint(static_cast<unsigned char>(ch)));
    }
    return out;
}

Text8Conversion utf8ToText8(std::string_view utf8) {
    Text8Conversion result;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        unsigned char byte = 0;
        // The order matters: toByte needs the code point that decodeUtf8 sets, and at has moved on
        // even after a failure, so the loop ends.
        if (!decodeUtf8(utf8, at, c) || !toByte(c, byte)) {
            result.text.push_back('?');
            result.replaced = true;
        } else if (c == U'\r' || c == U'\n') {
            result.text.push_back(' ');
            // Each one becomes its own space, so CR LF gives two.
            result.replaced = true;
        } else if (c == 0) {
            result.replaced = true;
        } else {
            result.text.push_back(static_cast<char>(byte));
        }
    }
    return result;
}

std::optional<std::string> utf8ToText8Exact(std::string_view utf8) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        unsigned char byte = 0;
        if (!decodeUtf8(utf8, at, c) || !toByte(c, byte) || c == U'\n' || c == 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

} // namespace trimbelo
