/*
 * Builds and takes apart the box's System Exclusive messages for both ends of the link. The
 * encoders start from one shared frame, append their payload and close it with the end byte;
 * addresses and memory data travel as nibbles, which fit MIDI's seven data bits. decodeRequest
 * checks framing and length itself, while decodeStatusReply and decodeReadReply take the bytes as
 * they are, so checkReply has to pass first. No state is kept between calls.
 */
#include "device/Protocol.h"

namespace trimbelo {

namespace {

constexpr std::uint8_t kNibbleMask = 0x0F;

// Gives only the five leading bytes; payload merely sizes the reservation, so each caller still
// appends its payload and kSysExEnd.
Bytes frame(std::uint8_t command, std::size_t payload) {
    Bytes m;
    m.reserve(kFrameSize + payload);
    m.insert(m.end(), {kSysExStart, kManufacturerId, kDeviceId1, kDeviceId2, command});
    return m;
}

void appendAddress(Bytes& m, std::uint16_t address) {
    const auto nibbles = encodeAddress(address);
    m.insert(m.end(), nibbles.begin(), nibbles.end());
}

void appendNibblePairs(Bytes& m, std::span<const std::uint8_t> data) {
    for (const std::uint8_t b : data) {
        const auto pair = encodeNibblePair(b);
        m.insert(m.end(), pair.begin(), pair.end());
    }
}

// The size test comes first because it makes the indexed bytes and back() exist; the chain stops
// there for a shorter or empty message.
bool isFramed(std::span<const std::uint8_t> m) {
    return m.size() >= kFrameSize && m[0] == kSysExStart && m[1] == kManufacturerId &&
           m[2] == kDeviceId1 && m[3] == kDeviceId2 && m.back() == kSysExEnd;
}

// Byte 5 is plain data in a status reply and the end byte in a select reply, so neither may be
// tested for the error bit.
bool hasPayloadByte5(std::uint8_t replyCommand) {
    return replyCommand == kReplyRead || replyCommand == kReplyWrite;
}

} // namespace

std::optional<std::uint8_t> sizeByteForCardSize(std::size_t bytes) {
    switch (bytes) {
    case kCardSize4Kbit:
        return kSizeByte4Kbit;
    case kCardSize16Kbit:
        return kSizeByte16Kbit;
    case kCardSize64Kbit:
        return kSizeByte64Kbit;
    default:
        return std::nullopt;
    }
}

bool matchesExpected(std::span<const std::uint8_t> message, ExpectedReply expected) {
    return message.size() == expected.length && message.size() > kCommandOffset &&
           message[kCommandOffset] == expected.command;
}

// Address 0x1A2B becomes 01 0A 02 0B, and decodeAddress shifts the four back together.
std::array<std::uint8_t, kAddressNibbles> encodeAddress(std::uint16_t address) {
    return {static_cast<std::uint8_t>((address >> 12) & kNibbleMask),
            static_cast<std::uint8_t>((address >> 8) & kNibbleMask),
            static_cast<std::uint8_t>((address >> 4) & kNibbleMask),
            static_cast<std::uint8_t>(address & kNibbleMask)};
}

// Masking each byte drops a stray upper half, which could otherwise spill into the next higher
// nibble.
std::uint16_t decodeAddress(std::span<const std::uint8_t, kAddressNibbles> n) {
    return static_cast<std::uint16_t>(((n[0] & kNibbleMask) << 12) | ((n[1] & kNibbleMask) << 8) |
                                      ((n[2] & kNibbleMask) << 4) | (n[3] & kNibbleMask));
}

std::array<std::uint8_t, 2> encodeNibblePair(std::uint8_t value) {
    return {static_cast<std::uint8_t>(value >> 4), static_cast<std::uint8_t>(value & kNibbleMask)};
}

Bytes encodeStatusRequest() {
    Bytes m = frame(kCommandStatus, 0);
    m.push_back(kSysExEnd);
    return m;
}

Bytes encodeSelectConfiguration(std::uint8_t configuration) {
    Bytes m = frame(kCommandSelect, 1);
    m.push_back(configuration);
    m.push_back(kSysExEnd);
    return m;
}

Bytes encodeReadMemory(std::uint16_t address) {
    Bytes m = frame(kCommandRead, kAddressNibbles + 1);
    appendAddress(m, address);
    m.push_back(static_cast<std::uint8_t>(kTransferBlockSize));
    m.push_back(kSysExEnd);
    return m;
}

Bytes encodeWriteMemory(std::uint16_t address, std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > kTransferBlockSize) {
        return {};
    }
    Bytes m = frame(kCommandWrite, kAddressNibbles + 1 + 2 * data.size());
    appendAddress(m, address);
    m.push_back(static_cast<std::uint8_t>(data.size()));
    appendNibblePairs(m, data);
    m.push_back(kSysExEnd);
    return m;
}

std::optional<Request> decodeRequest(std::span<const std::uint8_t> m) {
    if (!isFramed(m)) {
        return std::nullopt;
    }
    Request r;
    r.command = m[kCommandOffset];
    switch (r.command) {
    case kCommandStatus:
        if (m.size() != kStatusRequestLength) {
            return std::nullopt;
        }
        return r;
    case kCommandSelect:
        if (m.size() != kSelectRequestLength) {
            return std::nullopt;
        }
        r.configuration = m[kPayloadOffset];
        return r;
    case kCommandRead:
    case kCommandWrite: {
        // A read and a write without data are both 11 bytes long, so one test covers the address
        // and count bytes read below.
        if (m.size() < kReadRequestLength) {
            return std::nullopt;
        }
        r.address = decodeAddress(m.subspan<kPayloadOffset, kAddressNibbles>());
        r.count = m[kPayloadOffset + kAddressNibbles];
        if (r.command == kCommandRead) {
            if (m.size() != kReadRequestLength) {
                return std::nullopt;
            }
            return r;
        }
        // Each data byte takes two nibbles: a count of 3 needs 11 + 6 = 17 bytes. The equality
        // also keeps the loop below within the message.
        if (m.size() != kWriteRequestBaseLength + 2 * std::size_t{r.count}) {
            return std::nullopt;
        }
        const std::size_t first = kPayloadOffset + kAddressNibbles + 1;
        for (std::size_t i = 0; i < r.count; ++i) {
            r.data.push_back(decodeNibblePair(m[first + 2 * i], m[first + 2 * i + 1]));
        }
        return r;
    }
    default:
        return std::nullopt;
    }
}

Bytes encodeStatusReply(std::uint8_t status5, std::uint8_t firmwareByte, std::uint8_t sizeByte,
                        std::uint8_t cardByte) {
    Bytes m = frame(kReplyStatus, 4);
    m.insert(m.end(), {status5, firmwareByte, sizeByte, cardByte, kSysExEnd});
    return m;
}

Bytes encodeSelectReply() {
    Bytes m = frame(kReplySelect, 0);
    m.push_back(kSysExEnd);
    return m;
}

Bytes encodeReadReply(std::uint8_t countOrError, std::span<const std::uint8_t> data) {
    Bytes m = frame(kReplyRead, 1 + 2 * kTransferBlockSize);
    m.push_back(countOrError);
    // Runs over the block and not over data, so bytes past the sixteenth are left out and the
    // reply keeps its fixed length.
    for (std::size_t i = 0; i < kTransferBlockSize; ++i) {
        const auto pair = encodeNibblePair(i < data.size() ? data[i] : 0);
        m.insert(m.end(), pair.begin(), pair.end());
    }
    m.push_back(kSysExEnd);
    return m;
}

Bytes encodeWriteReply(std::uint8_t status) {
    Bytes m = frame(kReplyWrite, 1);
    m.push_back(status);
    m.push_back(kSysExEnd);
    return m;
}

ReplyCheck checkReply(std::span<const std::uint8_t> reply, ExpectedReply expected) {
    if (reply.size() <= kCommandOffset) {
        return {Result::ReplyWrongLength, 0};
    }
    if (reply[1] != kManufacturerId || reply[2] != kDeviceId1 || reply[3] != kDeviceId2) {
        return {Result::ReplyWrongIdentification, 0};
    }
    if (reply[kCommandOffset] != expected.command) {
        return {Result::ReplyWrongCommand, 0};
    }
    // The error bit is looked at before the length, so a short error reply keeps its code: with a
    // read expected, a 7-byte reply holding 0x4A at byte 5 gives ReplyDeviceError and 0x4A, not
    // ReplyWrongLength.
    const bool withByte5 = hasPayloadByte5(expected.command) && reply.size() > kPayloadOffset;
    if (withByte5 && (reply[kPayloadOffset] & kDeviceErrorBit) != 0) {
        return {Result::ReplyDeviceError, reply[kPayloadOffset]};
    }
    if (reply.size() != expected.length) {
        return {Result::ReplyWrongLength, 0};
    }
    // Only the low five bits of byte 5 count here: 0x10 passes as 16, while 0x08 fails even though
    // the reply has its full length.
    if (expected.command == kReplyRead &&
        (reply[kPayloadOffset] & kReadCountMask) != kTransferBlockSize) {
        return {Result::ReplyWrongLength, 0};
    }
    return {};
}

StatusRecord decodeStatusReply(std::span<const std::uint8_t, kStatusReplyLength> reply) {
    const std::uint8_t b5 = reply[5];
    const std::uint8_t b6 = reply[6];
    const std::uint8_t b7 = reply[7];
    const std::uint8_t b8 = reply[8];
    StatusRecord s;
    s.status5 = b5 & kStatus5Mask;
    // Firmware byte 0x21 gives 2 and 1; the mask after the shift keeps the major number within 0
    // to 3.
    s.firmwareMajor = (b6 >> kFirmwareMajorShift) & kFirmwareMajorMask;
    s.firmwareMinor = b6 & kFirmwareMinorMask;
    s.sizeByteBit6 = (b7 & kSizeByteBit6) != 0 ? 1 : 0;
    // A size byte of 0x45 splits into bit 6 set and size code 5, which cardSizeBytes turns into
    // 8192.
    s.sizeCode = b7 & kSizeCodeMask;
    s.writeProtected = (b8 & kWriteProtectBit) != 0 ? 1 : 0;
    s.copyProtected = (b8 & kCopyProtectBit) != 0 ? 1 : 0;
    s.cardState = b8 & kCardStateMask;
    return s;
}

std::array<std::uint8_t, kTransferBlockSize>
decodeReadReply(std::span<const std::uint8_t, kReadReplyLength> reply) {
    std::array<std::uint8_t, kTransferBlockSize> out{};
    // The pairs fill bytes 6 to 37, between the count byte and the end byte at 38.
    const std::size_t first = kPayloadOffset + 1;
    for (std::size_t i = 0; i < kTransferBlockSize; ++i) {
        out[i] = decodeNibblePair(reply[first + 2 * i], reply[first + 2 * i + 1]);
    }
    return out;
}

} // namespace trimbelo
