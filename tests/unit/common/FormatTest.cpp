#include "common/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace trimbelo {
namespace {

// What printf makes of it, for the cases whose behaviour printf defines.
template <typename... Args> std::string printed(const char* pattern, const Args&... args) {
    char out[1024];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    std::snprintf(out, sizeof out, pattern, detail::formatArg(args)...);
#pragma GCC diagnostic pop
    return out;
}

// Ints and texts are filled without printf; every text must come out as printf gives it.
TEST(FormatText, IntsAndTextsComeOutAsPrintfGivesThem) {
    const std::string chord = "Chord";
    const char* sharp = "C#";
    const std::string longText(300, 'x');
    EXPECT_EQ(formatText("Switched socket %d", 5), printed("Switched socket %d", 5));
    EXPECT_EQ(formatText("%d%% of %i", -42, INT_MIN), printed("%d%% of %i", -42, INT_MIN));
    EXPECT_EQ(formatText("%s - Ch%d : %s%d, ", chord, 1, sharp, -1),
              printed("%s - Ch%d : %s%d, ", chord, 1, sharp, -1));
    EXPECT_EQ(formatText("[%s]", std::string()), "[]");
    EXPECT_EQ(formatText("%s and more", longText), longText + " and more");
    EXPECT_EQ(formatText("%d", INT_MAX), printed("%d", INT_MAX));
    EXPECT_EQ(formatText("plain", 1), "plain");                    // a value left over is left out
    EXPECT_EQ(formatText(std::string_view("a%d\0b", 5), 1), "a1"); // the pattern ends at NUL
}

// Anything else goes to snprintf as before: other conversions, flags and widths, values
// of other kinds, a value missing.
TEST(FormatText, OtherConversionsAreLeftToPrintf) {
    const detail::PlainArg number = detail::plainArg(10);
    const detail::PlainArg text = detail::plainArg("t");
    const struct {
        const char* pattern;
        detail::PlainArg arg;
    } refused[] = {
        {"%02X", number}, {"%5d", number}, {"%-3s", text},   {"% o", number},
        {"%d", text},     {"%s", number},  {"100%", number},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(detail::formatPlain(c.pattern, {&c.arg, 1})) << c.pattern;
    }
    EXPECT_FALSE(detail::formatPlain("%s %s", {&text, 1}));
    EXPECT_EQ(formatText("0x%02X", 10), "0x0A");
    EXPECT_EQ(formatText("%5d|%-3s|", 42, std::string("ab")), "   42|ab |");
    EXPECT_EQ(formatText("%03.1f ms", 2.25), printed("%03.1f ms", 2.25));
    EXPECT_EQ(formatText("%u Kbit", 16u), "16 Kbit");
}

} // namespace
} // namespace trimbelo
