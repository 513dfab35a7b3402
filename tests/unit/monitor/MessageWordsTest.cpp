/*
 * Checks the wording that messageWords gives for a block of MIDI bytes and the hex form that
 * hexSpaced gives. One table pairs input bytes with the exact text expected, and a single test
 * walks it, so a new kind of message needs only a new row. Well-formed device messages come from
 * the protocol encoders, which ties the wording to what those encoders produce. Malformed ones are
 * written out by hand, made by changing a byte of a good one, or encoded with a count that does
 * not fit.
 */
#include "monitor/MessageWords.h"
#include "common/Hex.h"
#include "device/Protocol.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

struct WordsCase {
    const char* what;
    Bytes bytes;
    const char* words;
};

// Gives 0x00, 0x11, 0x22 and so on up to 0xFF, since 15 * 17 = 255 just fits a byte. Half the
// values are above 0x7F, which a System Exclusive body cannot carry as they stand.
Bytes sixteen() {
    Bytes data(16);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 17);
    }
    return data;
}

// Controller 123 with value 0 on channels 1 to 16, 48 bytes in all. The table expects this run to
// be folded into one phrase, "ch 1-16", while channels 1 and 3 alone stay two phrases.
Bytes allNotesOff() {
    Bytes out;
    for (std::uint8_t ch = 0; ch < 16; ++ch) {
        // The cast is needed because the OR yields an int, which a braced list of bytes would
        // refuse as narrowing.
        out.insert(out.end(), {static_cast<std::uint8_t>(0xB0 | ch), 123, 0});
    }
    return out;
}

// Works on its own copy, so the message passed in keeps its bytes. The index is not checked and
// must lie inside the message.
Bytes withByte(Bytes message, std::size_t at, std::uint8_t value) {
    message[at] = value;
    return message;
}

const std::vector<WordsCase>& cases() {
    // Channels read one higher than the low half of the status byte: 0x95 is channel 6. Note 60 is
    // C3, so the note range runs from C-2 (0) to G8 (127). Pitch bend is shown relative to its
    // centre of 8192: data 0x00, 0x50 gives 0x50 * 128 = 10240, hence +2048. In the running status
    // row a single 0x90 serves three notes, and each gets its own phrase.
    static const std::vector<WordsCase> table = {
        // requests
        {"status request", encodeStatusRequest(), "status request"},
        {"select", encodeSelectConfiguration(15), "select configuration 15"},
        {"read", encodeReadMemory(0x0020), "read 16 bytes at 0x0020"},
        {"write 16", encodeWriteMemory(0x0020, sixteen()), "write 16 bytes at 0x0020"},
        {"write 1", encodeWriteMemory(16, Bytes{0xFF}), "write 1 bytes at 0x0010"},
        {"request of a wrong length",
         {0xF0, 0x7D, 0x43, 0x35, 0x42, 0x00, 0xF7},
         "bad request: command 0x42, 7 bytes"},
        // replies
        {"status reply", encodeStatusReply(0, 0x21, 0x03, 0x02),
         "status reply: firmware 2.1, 16 Kbit, ready"},
        {"status reply, protected 64 Kbit", encodeStatusReply(0, 0x13, 0x45, 0x62),
         "status reply: firmware 1.3, 64 Kbit, ready, write protected, copy protected"},
        {"status reply, no card", encodeStatusReply(0, 0x21, 0x01, 0x00),
         "status reply: firmware 2.1, no card"},
        {"status reply, not formatted", encodeStatusReply(0, 0x21, 0x01, 0x09),
         "status reply: firmware 2.1, 4 Kbit, not formatted"},
        {"status reply, unreadable", encodeStatusReply(0, 0x21, 0x03, 0x0F),
         "status reply: firmware 2.1, 16 Kbit, unreadable"},
        {"select reply", encodeSelectReply(), "reply: select OK"},
        {"read reply", encodeReadReply(16, sixteen()), "reply: read 16 bytes"},
        {"write reply", encodeWriteReply(kWriteOk), "reply: write OK"},
        {"write error, card out", encodeWriteReply(kErrorCardRemoved),
         "reply: write error 0x40 (card taken out)"},
        {"read error, card stopped", encodeReadReply(kErrorCardNotResponding, {}),
         "reply: read error 0x4A (card stopped responding)"},
        {"write error past the card", encodeWriteReply(0x41), "reply: write error 0x41 (failure)"},
        // bad replies
        {"wrong identification", withByte(encodeWriteReply(kWriteOk), 3, 0x36),
         "bad write reply: wrong identification 7D 43 36"},
        {"wrong length",
         {0xF0, 0x7D, 0x43, 0x35, 0x60, 0x00, 0xF7},
         "bad status reply: wrong length, 7 bytes"},
        {"read count 15", encodeReadReply(15, sixteen()), "bad read reply: count 15"},
        {"cut short", {0xF0, 0x7D, 0x43}, "bad System Exclusive, 3 bytes"},
        {"another maker's", {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, "System Exclusive, 6 bytes"},
        // audition
        {"note on", {0x90, 60, 100}, "note on ch 1 C3 100"},
        {"note on velocity 0", {0x95, 61, 0}, "note off (on, velocity 0) ch 6 C#/Db3"},
        {"note off", {0x8F, 127, 64}, "note off ch 16 G8 64"},
        {"key pressure", {0xA2, 0, 5}, "key pressure ch 3 C-2 5"},
        {"volume", {0xB1, 7, 100}, "controller ch 2 7 (volume) = 100"},
        {"unnamed controller", {0xB1, 20, 1}, "controller ch 2 20 = 1"},
        {"program change", {0xC9, 5}, "program change ch 10 5"},
        {"channel pressure", {0xD0, 9}, "channel pressure ch 1 9"},
        {"pitch bend up", {0xE0, 0x00, 0x50}, "pitch bend ch 1 +2048"},
        {"pitch bend centre", {0xE0, 0x00, 0x40}, "pitch bend ch 1 +0"},
        {"all notes off on every channel", allNotesOff(), "All Notes Off ch 1-16"},
        {"a chord, running status",
         {0x90, 60, 100, 64, 100, 67, 100},
         "note on ch 1 C3 100; note on ch 1 E3 100; note on ch 1 G3 100"},
        {"channels not in a row",
         {0xB0, 123, 0, 0xB2, 123, 0},
         "All Notes Off ch 1; All Notes Off ch 3"},
        {"set-up with System Exclusive",
         {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0xC0, 3},
         "System Exclusive, 6 bytes; program change ch 1 3"},
        {"a note cut short", {0x90, 60}, "no complete message, 2 bytes"},
        {"nothing", {}, "no bytes"},
    };
    return table;
}

TEST(MessageWordsTest, EveryKindInWords) {
    for (const WordsCase& c : cases()) {
        // EXPECT rather than ASSERT, so one wrong row does not hide those after it; the label
        // tells which row failed.
        EXPECT_EQ(messageWords(c.bytes), c.words) << c.what;
    }
}

TEST(MessageWordsTest, HexBytesAreSpacedUpperCase) {
    EXPECT_EQ(hexSpaced(encodeStatusRequest()), "F0 7D 43 35 40 F7");
    EXPECT_EQ(hexSpaced({}), "");
}

} // namespace
} // namespace trimbelo
