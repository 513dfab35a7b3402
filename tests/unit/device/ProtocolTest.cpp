/*
 * Pins down the messages exchanged with the box: the encoders, the decoders and the two checks a
 * reply goes through. Addresses and memory bytes travel as nibbles, high one first, one nibble to
 * a byte, which keeps them within seven bits. Fixed byte lists stand beside the round trips,
 * because an encoder and decoder with the same mistake would still agree with each other. Of the
 * checks, matchesExpected decides whether a message ends the wait, and checkReply then gives the
 * result.
 */
#include "device/Protocol.h"

#include <gtest/gtest.h>

#include <vector>

namespace trimbelo {
namespace {

using B = std::vector<std::uint8_t>;

TEST(ProtocolRequests, BytesAsTheBoxExpectsThem) {
    EXPECT_EQ(encodeStatusRequest(), (B{0xF0, 0x7D, 0x43, 0x35, 0x40, 0xF7}));
    EXPECT_EQ(encodeSelectConfiguration(0), (B{0xF0, 0x7D, 0x43, 0x35, 0x41, 0x00, 0xF7}));
    EXPECT_EQ(encodeSelectConfiguration(15), (B{0xF0, 0x7D, 0x43, 0x35, 0x41, 0x0F, 0xF7}));
    // 0x1FF0 becomes 01 0F 0F 00, followed by the count 0x10 as a single byte.
    EXPECT_EQ(encodeReadMemory(0x1FF0),
              (B{0xF0, 0x7D, 0x43, 0x35, 0x42, 0x01, 0x0F, 0x0F, 0x00, 0x10, 0xF7}));
    const std::uint8_t ff = 0xFF;
    // Address 16 is 0x0010, so its nibbles are 00 00 01 00; then come the count 01 and 0xFF as 0F
    // 0F.
    EXPECT_EQ(encodeWriteMemory(16, {&ff, 1}),
              (B{0xF0, 0x7D, 0x43, 0x35, 0x43, 0x00, 0x00, 0x01, 0x00, 0x01, 0x0F, 0x0F, 0xF7}));
}

TEST(ProtocolRequests, SixteenByteWriteIsFortyThreeBytesOfNibblePairs) {
    std::vector<std::uint8_t> data(16);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(0xF0 + i);
    }
    const Bytes m = encodeWriteMemory(0xABCD, data);
    // 5 bytes up to the command, 4 of address, 1 of count, 32 nibbles for 16 bytes and the closing
    // F7 make 43.
    ASSERT_EQ(m.size(), 43u);
    EXPECT_EQ(B(m.begin() + 5, m.begin() + 10), (B{0x0A, 0x0B, 0x0C, 0x0D, 0x10}));
    EXPECT_EQ(m[10], 0x0F);
    EXPECT_EQ(m[11], 0x00);
    EXPECT_EQ(m[40], 0x0F);
    EXPECT_EQ(m[41], 0x0F);
    EXPECT_EQ(m[42], 0xF7);
    // Runs over address, count and data only; the framing bytes F0 and F7 do have the top bit set.
    for (std::size_t i = 5; i < 42; ++i) {
        EXPECT_LE(m[i], 0x7F) << "data byte " << i << " must be 7-bit";
    }
}

TEST(ProtocolRequests, WriteOfNoneOrMoreThanSixteenBytesGivesNothing) {
    // An empty message is how the encoder refuses a count outside 1 to 16.
    EXPECT_TRUE(encodeWriteMemory(16, {}).empty());
    EXPECT_TRUE(encodeWriteMemory(16, std::vector<std::uint8_t>(17)).empty());
}

TEST(ProtocolRequests, DecodeRoundTripsEveryRequest) {
    // 0x7F and 0x80 lie on either side of the seven-bit limit, where a byte sent unsplit would go
    // wrong.
    const std::vector<std::uint8_t> data{0x00, 0x7F, 0x80, 0xFF};
    const auto w = decodeRequest(encodeWriteMemory(0x0123, data));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->command, kCommandWrite);
    EXPECT_EQ(w->address, 0x0123);
    EXPECT_EQ(w->count, 4);
    EXPECT_EQ(w->data, data);
    const auto r = decodeRequest(encodeReadMemory(0x1FF0));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->address, 0x1FF0);
    // A read request always asks for 16 bytes; the encoder takes no count.
    EXPECT_EQ(r->count, 16);
    const auto s = decodeRequest(encodeSelectConfiguration(15));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->configuration, 15);
    EXPECT_TRUE(decodeRequest(encodeStatusRequest()));
}

TEST(ProtocolRequests, DecodeRefusesBadFramesAndLengths) {
    Bytes write = encodeWriteMemory(16, std::vector<std::uint8_t>(4, 1));
    // end() - 2 is the last nibble before F7. Four bytes need 8 nibbles and 7 are left, while the
    // count still says 4.
    write.erase(write.end() - 2); // one nibble short for its count
    EXPECT_FALSE(decodeRequest(write));
    // This frame differs in its fourth byte, the next has a command just past the write's 0x43,
    // and the third lacks the closing F7.
    EXPECT_FALSE(decodeRequest(B{0xF0, 0x7D, 0x43, 0x36, 0x40, 0xF7}));
    EXPECT_FALSE(decodeRequest(B{0xF0, 0x7D, 0x43, 0x35, 0x44, 0xF7}));
    EXPECT_FALSE(decodeRequest(B{0xF0, 0x7D, 0x43, 0x35, 0x40}));
    EXPECT_FALSE(decodeRequest(B{}));
}

TEST(ProtocolNibbles, AddressAndBytes) {
    EXPECT_EQ(encodeAddress(0x1234), (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
    const std::array<std::uint8_t, 4> n{0x1F, 0x0E, 0x0D, 0x0C}; // high bits ignored
    EXPECT_EQ(decodeAddress(n), 0xFEDC);
    EXPECT_EQ(encodeNibblePair(0xA5), (std::array<std::uint8_t, 2>{0x0A, 0x05}));
    // Only the low nibbles count: 0x3A gives A, 0x75 gives 5, together 0xA5.
    EXPECT_EQ(decodeNibblePair(0x3A, 0x75), 0xA5);
}

Bytes statusReply(std::uint8_t b6, std::uint8_t b7, std::uint8_t b8) {
    return encodeStatusReply(0, b6, b7, b8);
}

StatusRecord decode(const Bytes& reply) {
    // The span has a fixed extent, so the length given must equal kStatusReplyLength; anything
    // else is undefined behaviour. The reply must hold at least those 10 bytes.
    return decodeStatusReply(std::span<const std::uint8_t, kStatusReplyLength>(reply.data(), 10));
}

TEST(ProtocolStatus, FieldsOfTheStatusReply) {
    // 0x7F is cut to 0x3F, and 0x21 splits into firmware 2 and 1. 0x45 is binary 0100 0101: the
    // low three bits give size code 5, and bit 6 is reported separately.
    const StatusRecord a = decode(encodeStatusReply(0x7F, 0x21, 0x45, 0x42));
    EXPECT_EQ(a.status5, 0x3F);
    EXPECT_EQ(a.firmwareMajor, 2);
    EXPECT_EQ(a.firmwareMinor, 1);
    EXPECT_EQ(a.sizeCode, 5);
    EXPECT_EQ(a.sizeByteBit6, 1);
    EXPECT_EQ(cardSizeBytes(a.sizeCode), 8192u);
    EXPECT_EQ(a.writeProtected, 1);
    EXPECT_EQ(a.copyProtected, 0);
    EXPECT_EQ(a.cardState, kCardStateReady);

    // Swaps the two protection flags against the first record, so each is seen set while the other
    // is clear.
    const StatusRecord b = decode(statusReply(0x3F, 0x02, 0x29));
    EXPECT_EQ(b.firmwareMajor, 3);
    EXPECT_EQ(b.firmwareMinor, 15);
    EXPECT_EQ(b.sizeByteBit6, 0);
    EXPECT_EQ(cardSizeBytes(b.sizeCode), 512u);
    EXPECT_EQ(b.writeProtected, 0);
    EXPECT_EQ(b.copyProtected, 1);
    EXPECT_EQ(b.cardState, kCardStateNotFormatted);
}

TEST(ProtocolStatus, CardSizeBytesOfEverySizeCode) {
    // Only codes 3 and 5 have a larger size; the others all give 512 bytes.
    const std::size_t expected[8] = {512, 512, 512, 2048, 512, 8192, 512, 512};
    for (std::uint8_t code = 0; code < 8; ++code) {
        EXPECT_EQ(cardSizeBytes(code), expected[code]) << int(code);
    }
}

struct CheckCase {
    const char* name;
    Bytes reply;
    ExpectedReply expected;
    Result result;
    // 0 unless the result is ReplyDeviceError.
    std::uint8_t errorByte;
};

TEST(ProtocolReplyCheck, ChecksInTheirOrder) {
    Bytes wrongId = encodeStatusReply(0, 0x21, 3, 2);
    wrongId[2] = 0x44;
    // Wrong in identification, command and error byte all at once; the identification must be the
    // one reported.
    Bytes wrongIdAndCommand = encodeWriteReply(0x4A);
    wrongIdAndCommand[3] = 0x00;
    wrongIdAndCommand[4] = 0x60;
    Bytes wrongManufacturer = encodeSelectReply();
    wrongManufacturer[1] = 0x7E;
    Bytes shortRead = encodeReadReply(0x10, {});
    // Leaves 38 of the 39 bytes, with command and byte 5 untouched, so nothing but the length is
    // wrong.
    shortRead.erase(shortRead.begin() + 10);
    Bytes shortErrorRead = shortRead;
    // In a read reply byte 5 holds the count, or an error when 0x40 is set. This message is both
    // an error and too short, and the error must win.
    shortErrorRead[5] = 0x40;

    // The order shown is identification, command, error bit, length. A message too short to hold
    // those fields is the exception and gives the length error at once.
    const std::vector<CheckCase> cases = {
        {"good status", encodeStatusReply(0, 0x21, 3, 2), kExpectStatus, Result::Success, 0},
        {"good select", encodeSelectReply(), kExpectSelect, Result::Success, 0},
        {"good write", encodeWriteReply(0), kExpectWrite, Result::Success, 0},
        {"good read", encodeReadReply(0x10, {}), kExpectRead, Result::Success, 0},
        {"other identification", wrongId, kExpectStatus, Result::ReplyWrongIdentification, 0},
        {"identification before command", wrongIdAndCommand, kExpectWrite,
         Result::ReplyWrongIdentification, 0},
        {"manufacturer", wrongManufacturer, kExpectSelect, Result::ReplyWrongIdentification, 0},
        {"command", encodeSelectReply(), kExpectStatus, Result::ReplyWrongCommand, 0},
        {"write error 4A", encodeWriteReply(0x4A), kExpectWrite, Result::ReplyDeviceError, 0x4A},
        {"write error 40", encodeWriteReply(0x40), kExpectWrite, Result::ReplyDeviceError, 0x40},
        {"read error", encodeReadReply(0x40, {}), kExpectRead, Result::ReplyDeviceError, 0x40},
        {"error before length", shortErrorRead, kExpectRead, Result::ReplyDeviceError, 0x40},
        {"read count 15", encodeReadReply(15, {}), kExpectRead, Result::ReplyWrongLength, 0},
        {"read length", shortRead, kExpectRead, Result::ReplyWrongLength, 0},
        {"status byte 5 has no error bit", encodeStatusReply(0x40, 0x21, 3, 2), kExpectStatus,
         Result::Success, 0},
        {"too short to check", B{0xF0, 0x7D, 0x43}, kExpectStatus, Result::ReplyWrongLength, 0},
    };
    for (const auto& c : cases) {
        const ReplyCheck check = checkReply(c.reply, c.expected);
        EXPECT_EQ(check.result, c.result) << c.name;
        EXPECT_EQ(check.deviceErrorByte, c.errorByte) << c.name;
    }
}

TEST(ProtocolReplies, ReadReplyIsThirtyNineBytesAndDecodes) {
    std::vector<std::uint8_t> data(16);
    for (std::size_t i = 0; i < 16; ++i) {
        // Gives 0x00, 0x11 and so on to 0xFF, so each nibble value occurs once in either half.
        data[i] = static_cast<std::uint8_t>(i * 17);
    }
    const Bytes reply = encodeReadReply(0x10, data);
    ASSERT_EQ(reply.size(), kReadReplyLength);
    const auto back =
        decodeReadReply(std::span<const std::uint8_t, kReadReplyLength>(reply.data(), 39));
    EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin()));
    // A reply without data keeps its full length; otherwise an error reply to a read would never
    // end the wait.
    EXPECT_EQ(encodeReadReply(0x40, {}).size(), kReadReplyLength);
    EXPECT_EQ(encodeWriteReply(0x4A), (B{0xF0, 0x7D, 0x43, 0x35, 0x63, 0x4A, 0xF7}));
}

TEST(ProtocolReplies, OnlyCommandAndLengthEndTheWait) {
    Bytes otherId = encodeWriteReply(0);
    otherId[2] = 0x00;
    // A foreign identification still ends the wait, so that checkReply can name the fault instead
    // of the exchange running out of resends.
    EXPECT_TRUE(matchesExpected(otherId, kExpectWrite));
    EXPECT_FALSE(matchesExpected(encodeWriteReply(0), kExpectRead));
    Bytes longer = encodeWriteReply(0);
    longer.insert(longer.begin() + 5, 0x00);
    EXPECT_FALSE(matchesExpected(longer, kExpectWrite));
    // One byte is too short to hold a command; the answer must be no, without reading past the
    // end.
    EXPECT_FALSE(matchesExpected(B{0xF0}, kExpectWrite));
}

} // namespace
} // namespace trimbelo
