#include "common/Text8.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(Text8, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) {
        if (b != '\n' && b != '\r') {
            all.push_back(static_cast<char>(b));
        }
    }
    const Text8Conversion back = utf8ToText8(text8ToUtf8(all));
    EXPECT_EQ(back.text, all);
    EXPECT_FALSE(back.replaced);
}

TEST(Text8, HighBytesUseTheWindows1252Table) {
    EXPECT_EQ(text8ToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(text8ToUtf8("\x9F"), "\u0178");
    EXPECT_EQ(text8ToUtf8("\x81"), "\u0081"); // undefined in Windows-1252
    EXPECT_EQ(text8ToUtf8("caf\xE9"), "caf\u00E9");
    EXPECT_EQ(utf8ToText8("\u2122 \u00FC").text, "\x99 \xFC");
}

TEST(Text8, WhatCannotBeStoredIsReplacedAndSaid) {
    struct Case {
        const char* utf8;
        const char* text8;
    };
    const Case cases[] = {
        {"a\u4E2Db", "a?b"}, // not in Windows-1252
        {"\U0001F600", "?"}, // outside the BMP
        {"\u0080", "?"},     // a C1 control that 0x80 does not stand for
        {"line\nnext\r", "line next "},
        {"\xC3", "?"},           // cut sequence
        {"\xC0\xAF", "??"},      // overlong
        {"\xED\xA0\x80", "???"}, // surrogate
        {"x\xFFy", "x?y"},
    };
    for (const auto& c : cases) {
        const Text8Conversion r = utf8ToText8(c.utf8);
        EXPECT_EQ(r.text, c.text8) << c.utf8;
        EXPECT_TRUE(r.replaced) << c.utf8;
    }
    const Text8Conversion withNul = utf8ToText8(std::string_view("a\0b", 3));
    EXPECT_EQ(withNul.text, "ab");
    EXPECT_TRUE(withNul.replaced);
}

// The exact form gives back every byte a text line of a file can hold, and refuses what
// it cannot, instead of replacing it.
TEST(Text8Test, ExactConversionIsTheInverseOrRefuses) {
    std::string every;
    for (int b = 1; b < 256; ++b) {
        if (b != '\n') {
            every.push_back(static_cast<char>(b));
        }
    }
    EXPECT_EQ(utf8ToText8Exact(text8ToUtf8(every)), every);
    for (const std::string_view refused :
         {std::string_view("\u4e2d"), std::string_view("a\nb"), std::string_view("a\0b", 3),
          std::string_view("\xC3"), std::string_view("\u0080")}) {
        EXPECT_EQ(utf8ToText8Exact(refused), std::nullopt) << refused;
    }
}

} // namespace
} // namespace trimbelo
