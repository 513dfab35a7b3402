#pragma once

// The box's System Exclusive messages as pure functions over bytes: the four requests and
// their replies, the nibble encodings, the reply checks in their order and the status
// record. No I/O here; the exchange (BoxConnection) and the virtual box both build on it.

#include "common/ResultCodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace trimbelo {

using Bytes = std::vector<std::uint8_t>;

// Framing shared by every message in both directions.
inline constexpr std::uint8_t kSysExStart = 0xF0;
inline constexpr std::uint8_t kSysExEnd = 0xF7;
inline constexpr std::uint8_t kManufacturerId = 0x7D; // reserved for non-commercial use
inline constexpr std::uint8_t kDeviceId1 = 0x43;
inline constexpr std::uint8_t kDeviceId2 = 0x35;
inline constexpr std::size_t kCommandOffset = 4;
inline constexpr std::size_t kPayloadOffset = 5;
inline constexpr std::size_t kFrameSize = 6; // F0 7D 43 35 command ... F7

// Commands; a reply carries the request's command + 0x20.
inline constexpr std::uint8_t kCommandStatus = 0x40;
inline constexpr std::uint8_t kCommandSelect = 0x41;
inline constexpr std::uint8_t kCommandRead = 0x42;
inline constexpr std::uint8_t kCommandWrite = 0x43;
inline constexpr std::uint8_t kReplyCommandOffset = 0x20;
inline constexpr std::uint8_t kReplyStatus = kCommandStatus + kReplyCommandOffset;
inline constexpr std::uint8_t kReplySelect = kCommandSelect + kReplyCommandOffset;
inline constexpr std::uint8_t kReplyRead = kCommandRead + kReplyCommandOffset;
inline constexpr std::uint8_t kReplyWrite = kCommandWrite + kReplyCommandOffset;

// Total lengths of the messages.
inline constexpr std::size_t kStatusRequestLength = 6;
inline constexpr std::size_t kSelectRequestLength = 7;
inline constexpr std::size_t kReadRequestLength = 11;
inline constexpr std::size_t kWriteRequestBaseLength = 11; // + 2 per data byte
inline constexpr std::size_t kStatusReplyLength = 10;
inline constexpr std::size_t kSelectReplyLength = 6;
inline constexpr std::size_t kReadReplyLength = 39; // also when it reports an error
inline constexpr std::size_t kWriteReplyLength = 7;

// A read always asks for 16 bytes; a write sends 1 to 16.
inline constexpr std::size_t kTransferBlockSize = 16;
inline constexpr std::size_t kAddressNibbles = 4;

// Byte 5 of a read or write reply: bit 6 set is an error and the whole byte its code;
// otherwise (read) bits 0-4 are the count of data bytes.
inline constexpr std::uint8_t kDeviceErrorBit = 0x40;
inline constexpr std::uint8_t kReadCountMask = 0x1F;
inline constexpr std::uint8_t kErrorCardRemoved = 0x40;
inline constexpr std::uint8_t kErrorCardNotResponding = 0x4A;
inline constexpr std::uint8_t kWriteOk = 0x00;

// Configurations the program selects.
inline constexpr std::uint8_t kConfigurationFirst = 0;
inline constexpr std::uint8_t kConfigurationNone = 15; // before a format, card taken out

// Status reply byte fields.
inline constexpr std::uint8_t kStatus5Mask = 0x3F;
inline constexpr std::uint8_t kFirmwareMajorShift = 4;
inline constexpr std::uint8_t kFirmwareMajorMask = 0x03;
inline constexpr std::uint8_t kFirmwareMinorMask = 0x0F;
inline constexpr std::uint8_t kSizeByteBit6 = 0x40;
inline constexpr std::uint8_t kSizeCodeMask = 0x07;
inline constexpr std::uint8_t kWriteProtectBit = 0x40; // status byte 8 and card address 3
inline constexpr std::uint8_t kCopyProtectBit = 0x20;
inline constexpr std::uint8_t kCardStateMask = 0x0F;

// Card states of the status reply.
inline constexpr std::uint8_t kCardStateNone = 0;
inline constexpr std::uint8_t kCardStateReading = 1;
inline constexpr std::uint8_t kCardStateReady = 2;
inline constexpr std::uint8_t kCardStateNotFormatted = 9;
inline constexpr std::uint8_t kCardStateUnreadable = 15; // any other value means this

// Size codes and the size bytes the format operation writes at card address 2.
inline constexpr std::uint8_t kSizeCode4Kbit = 1;
inline constexpr std::uint8_t kSizeCode16Kbit = 3;
inline constexpr std::uint8_t kSizeCode64Kbit = 5;
inline constexpr std::uint8_t kSizeByte4Kbit = 0x01;
inline constexpr std::uint8_t kSizeByte16Kbit = 0x03;
inline constexpr std::uint8_t kSizeByte64Kbit = 0x45;
inline constexpr std::size_t kCardSize4Kbit = 512;
inline constexpr std::size_t kCardSize16Kbit = 2048;
inline constexpr std::size_t kCardSize64Kbit = 8192;

// 2048 for 3, 8192 for 5, 512 for any other value.
constexpr std::size_t cardSizeBytes(std::uint8_t sizeCode) {
    if (sizeCode == kSizeCode16Kbit) {
        return kCardSize16Kbit;
    }
    if (sizeCode == kSizeCode64Kbit) {
        return kCardSize64Kbit;
    }
    return kCardSize4Kbit;
}

// The size byte stored for a card of this many bytes (0x01, 0x03, 0x45); nothing for a
// size no card has.
std::optional<std::uint8_t> sizeByteForCardSize(std::size_t bytes);

// What the requester waits for: the reply's command byte and total length.
struct ExpectedReply {
    std::uint8_t command = 0;
    std::size_t length = 0;
    bool operator==(const ExpectedReply&) const = default;
};

inline constexpr ExpectedReply kExpectStatus{kReplyStatus, kStatusReplyLength};
inline constexpr ExpectedReply kExpectSelect{kReplySelect, kSelectReplyLength};
inline constexpr ExpectedReply kExpectRead{kReplyRead, kReadReplyLength};
inline constexpr ExpectedReply kExpectWrite{kReplyWrite, kWriteReplyLength};

// True when the message has the awaited command at byte 4 and the awaited length; this
// alone ends the wait (the identification is checked afterwards).
bool matchesExpected(std::span<const std::uint8_t> message, ExpectedReply expected);

// --- Nibble encodings --------------------------------------------------------------------

// A 16-bit card address as four nibbles, most significant first.
std::array<std::uint8_t, kAddressNibbles> encodeAddress(std::uint16_t address);
std::uint16_t decodeAddress(std::span<const std::uint8_t, kAddressNibbles> nibbles);
// A data byte as a nibble pair, high first.
std::array<std::uint8_t, 2> encodeNibblePair(std::uint8_t value);
constexpr std::uint8_t decodeNibblePair(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint8_t>(((high & 0x0F) << 4) | (low & 0x0F));
}

// --- Requests (program to box) -----------------------------------------------------------

Bytes encodeStatusRequest();
Bytes encodeSelectConfiguration(std::uint8_t configuration);
Bytes encodeReadMemory(std::uint16_t address);
// 1 to 16 data bytes; any other count gives an empty message (nothing to send).
Bytes encodeWriteMemory(std::uint16_t address, std::span<const std::uint8_t> data);

// A request as the box understands it.
struct Request {
    std::uint8_t command = 0;
    std::uint8_t configuration = 0; // select
    std::uint16_t address = 0;      // read, write
    std::uint8_t count = 0;         // read, write
    Bytes data;                     // write: the decoded bytes
};

// Takes a request apart; nothing when it is not one of the four, well framed and of the
// length its command and count give.
std::optional<Request> decodeRequest(std::span<const std::uint8_t> message);

// --- Replies (box to program) ------------------------------------------------------------

Bytes encodeStatusReply(std::uint8_t status5, std::uint8_t firmwareByte, std::uint8_t sizeByte,
                        std::uint8_t cardByte);
Bytes encodeSelectReply();
// A read reply is 39 bytes whatever byte 5 says: the 16 nibble pairs of data (zeros where
// data is shorter, as in an error reply).
Bytes encodeReadReply(std::uint8_t countOrError, std::span<const std::uint8_t> data);
Bytes encodeWriteReply(std::uint8_t status);

// The outcome of checking a reply: the result code and, for ReplyDeviceError, byte 5.
struct ReplyCheck {
    Result result = Result::Success;
    std::uint8_t deviceErrorByte = 0;
    bool ok() const { return result == Result::Success; }
};

// The checks in their order, stopping at the first failure: identification (bytes 1-3),
// command (byte 4), the error bit (read and write replies), the length, the read count.
ReplyCheck checkReply(std::span<const std::uint8_t> reply, ExpectedReply expected);

// The decoded status reply.
struct StatusRecord {
    std::uint8_t status5 = 0;
    std::uint8_t firmwareMajor = 0;
    std::uint8_t firmwareMinor = 0;
    std::uint8_t sizeByteBit6 = 0;
    std::uint8_t sizeCode = 0;
    std::uint8_t writeProtected = 0;
    std::uint8_t copyProtected = 0;
    std::uint8_t cardState = 0;
    bool operator==(const StatusRecord&) const = default;
};

// Decodes bytes 5 to 8 of a status reply that passed checkReply.
StatusRecord decodeStatusReply(std::span<const std::uint8_t, kStatusReplyLength> reply);
// The 16 data bytes of a read reply that passed checkReply.
std::array<std::uint8_t, kTransferBlockSize>
decodeReadReply(std::span<const std::uint8_t, kReadReplyLength> reply);

} // namespace trimbelo
