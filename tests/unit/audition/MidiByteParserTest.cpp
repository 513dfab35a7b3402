/*
 * Feeds byte buffers to parseMidiBytes and compares the events that come back with expected lists.
 * The table tests turn events into hex text through describe, so an expected result reads like a
 * byte dump. Two further tests check what that text cannot show: that a System Exclusive event
 * points into the caller's buffer, and that its view stays inside it. Because of that view, the
 * bytes must outlive the events read from them.
 */
#include "audition/MidiByteParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trimbelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Events written out so that a table of cases reads easily: "90 3C 64" per channel
// message, "F0 .. F7" for System Exclusive.
std::vector<std::string> describe(const std::vector<MidiEvent>& events) {
    std::vector<std::string> out;
    char buf[8];
    for (const MidiEvent& e : events) {
        std::string s;
        // The separator goes before a byte, not after it, so 90, 3C and 64 give "90 3C 64" with no
        // trailing space to upset the comparison.
        const auto hex = [&](std::uint8_t b) {
            std::snprintf(buf, sizeof buf, s.empty() ? "%02X" : " %02X", b);
            s += buf;
        };
        // The view already holds the F0 and the closing F7, so the status is not written
        // separately; doing both would print F0 twice.
        if (e.status == 0xF0) {
            for (auto b : e.sysex) {
                hex(b);
            }
        } else {
            hex(e.status);
            // The number of data bytes follows from the status. The one-byte test must come first,
            // because C0 and D0 also lie below F0 and would otherwise count as two-byte messages.
            // What remains, such as F6 or F8, has none.
            const int n =
                (e.type() == 0xC0 || e.type() == 0xD0 || e.status == 0xF1 || e.status == 0xF3) ? 1
                : (e.status < 0xF0 || e.status == 0xF2)                                        ? 2
                                                                                               : 0;
            if (n >= 1) {
                hex(e.data1);
            }
            if (n == 2) {
                hex(e.data2);
            }
        }
        out.push_back(s);
    }
    return out;
}

struct Case {
    const char* name;
    Bytes bytes;
    std::vector<std::string> events;
};

TEST(MidiByteParserTest, Messages) {
    // Events are expected in the order they complete: in 90 3C F8 64 the F8 is finished before the
    // note, so it comes out first. Under running status B0, the bytes 0A 20 form a whole message
    // of their own; once F0 or F3 has ended running status, the same kind of bytes are dropped.
    const Case cases[] = {
        {"empty", {}, {}},
        {"note-on", {0x90, 0x3C, 0x64}, {"90 3C 64"}},
        {"chord in one buffer", {0x90, 0x3C, 0x64, 0x90, 0x40, 0x64}, {"90 3C 64", "90 40 64"}},
        {"running status",
         {0xB0, 0x07, 0x64, 0x0A, 0x20, 0x5B, 0x28},
         {"B0 07 64", "B0 0A 20", "B0 5B 28"}},
        {"running status of one-byte messages", {0xC3, 0x05, 0x06}, {"C3 05", "C3 06"}},
        {"program change and pressure", {0xC0, 0x05, 0xD1, 0x40}, {"C0 05", "D1 40"}},
        {"pitch bend", {0xE2, 0x00, 0x40}, {"E2 00 40"}},
        {"System Exclusive between channel messages",
         {0xB0, 0x7B, 0x00, 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0xC0, 0x05},
         {"B0 7B 00", "F0 7E 7F 09 01 F7", "C0 05"}},
        {"System Exclusive ends running status",
         {0xB0, 0x07, 0x64, 0xF0, 0x01, 0xF7, 0x0A, 0x20},
         {"B0 07 64", "F0 01 F7"}},
        {"empty System Exclusive", {0xF0, 0xF7}, {"F0 F7"}},
        {"real time inside a message", {0x90, 0x3C, 0xF8, 0x64}, {"F8", "90 3C 64"}},
        {"real time keeps running status",
         {0x90, 0x3C, 0x64, 0xFE, 0x40, 0x64},
         {"90 3C 64", "FE", "90 40 64"}},
        {"system common ends running status",
         {0x90, 0x3C, 0x64, 0xF3, 0x02, 0x40, 0x64},
         {"90 3C 64", "F3 02"}},
        {"song position and tune request", {0xF2, 0x01, 0x02, 0xF6}, {"F2 01 02", "F6"}},
        {"data with no status before it", {0x3C, 0x64, 0x90, 0x3C, 0x64}, {"90 3C 64"}},
        {"stray end of System Exclusive", {0xF7, 0x90, 0x3C, 0x64}, {"90 3C 64"}},
        {"undefined system common", {0xF4, 0x01, 0xF5, 0x90, 0x3C, 0x64}, {"90 3C 64"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(parseMidiBytes(c.bytes)), c.events) << c.name;
    }
}

TEST(MidiByteParserTest, CutMessagesAreDroppedWhole) {
    // A cut message yields no event, while whole messages around it survive. In F0 7E F8 01 F7 the
    // F8 is kept, the 01 then has no status to belong to, and the F7 has nothing left to end.
    const Case cases[] = {
        {"buffer ends after the status", {0x90, 0x3C, 0x64, 0x90}, {"90 3C 64"}},
        {"buffer ends inside a note", {0x90, 0x3C, 0x64, 0x90, 0x40}, {"90 3C 64"}},
        {"buffer ends inside running status", {0x90, 0x3C, 0x64, 0x40}, {"90 3C 64"}},
        {"buffer ends inside System Exclusive", {0xC0, 0x05, 0xF0, 0x7E, 0x7F}, {"C0 05"}},
        {"buffer ends after F0", {0xF0}, {}},
        {"note cut by another status", {0x90, 0x3C, 0xC0, 0x05}, {"C0 05"}},
        {"System Exclusive cut by a status byte",
         {0xF0, 0x7E, 0x7F, 0x90, 0x3C, 0x64, 0xF7},
         {"90 3C 64"}},
        {"System Exclusive cut by real time", {0xF0, 0x7E, 0xF8, 0x01, 0xF7}, {"F8"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(parseMidiBytes(c.bytes)), c.events) << c.name;
    }
}

TEST(MidiByteParserTest, SystemExclusiveIsAViewIntoTheBuffer) {
    const Bytes bytes{0x90, 0x3C, 0x64, 0xF0, 0x43, 0x10, 0xF7};
    const auto events = parseMidiBytes(bytes);
    ASSERT_EQ(events.size(), 2u);
    // The F0 stands at index 3, after the three note bytes, and the four bytes F0 43 10 F7 include
    // both delimiters.
    EXPECT_EQ(events[1].sysex.data(), bytes.data() + 3);
    EXPECT_EQ(events[1].sysex.size(), 4u);
}

TEST(MidiByteParserTest, ReadsNothingPastTheBuffer) {
    // Every prefix of a busy buffer is parsed from a copy of exactly that length, so the
    // sanitiser sees any read past its end.
    const Bytes all{0xB0, 0x07, 0x64, 0x0A, 0xF0, 0x7E, 0xF7, 0x90, 0x3C, 0xF8, 0x64, 0xF2, 0x01};
    // Running up to and including all.size() covers the empty buffer as well as the full one.
    for (std::size_t n = 0; n <= all.size(); ++n) {
        const Bytes prefix(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        for (const MidiEvent& e : parseMidiBytes(prefix)) {
            // The first whole System Exclusive message, F0 7E F7, needs a prefix of seven bytes;
            // shorter ones have no view to check.
            if (e.status == 0xF0) {
                EXPECT_GE(e.sysex.data(), prefix.data());
                EXPECT_LE(e.sysex.data() + e.sysex.size(), prefix.data() + prefix.size());
            }
        }
    }
}

} // namespace
} // namespace trimbelo
