#include "common/TerminalText.h"

#include "common/Text8.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(TerminalText, ControlCharactersAndBackslashesBecomeVisibleEscapes) {
    using namespace std::string_literals;
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"Plain text, 100% \"quoted\" ~", "Plain text, 100% \"quoted\" ~"},
        {"T \x1B[31m RED \r X", "T \\x1B[31m RED \\x0D X"},
        {"\x00\x01\t\n\x1F"s, "\\x00\\x01\\x09\\x0A\\x1F"},
        {"\x7F", "\\x7F"},
        {"a\\x1B", "a\\\\x1B"}, // a written escape cannot pass for one of ours
        {"\\", "\\\\"},
        {"\xC2\x80 \xC2\x9B \xC2\x9F", "\\x80 \\x9B \\x9F"},              // C1 controls
        {"\xC2\xA0\xC3\xA9\xE2\x82\xAC", "\xC2\xA0\xC3\xA9\xE2\x82\xAC"}, // NBSP, é, €
        {"\xC2", "\xC2"},                 // a lead byte at the end is left alone
        {"\xC2\x1B", "\xC2\\x1B"},        // and the control after it is still escaped
        {"\xE2\x80\x8B", "\xE2\x80\x8B"}, // U+200B: not a C1 control
    };
    for (const auto& c : cases) {
        EXPECT_EQ(terminalText(c.in), c.out) << c.in;
    }
}

TEST(TerminalText, TheBytesWindows1252LeavesUndefinedAreShownAsTheirNumbers) {
    EXPECT_EQ(terminalText(text8ToUtf8("\x81\x8D\x8F\x90\x9D\x80")),
              "\\x81\\x8D\\x8F\\x90\\x9D\xE2\x82\xAC");
}

} // namespace
} // namespace trimbelo
