#pragma once

#include "common/FixedText.h"
#include "functions/SocketFunctionRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace trimbelo {

inline constexpr std::uint32_t kMagic = 0x3D9843B4;
inline constexpr std::uint32_t kVersion = 0x00010000;
inline constexpr int kChannelCount = 16;
inline constexpr int kUserSequenceBlockCount = 16;
inline constexpr int kReservedWords = 10;

inline constexpr std::size_t kTitleSize = 50;
inline constexpr std::size_t kTextSize = 100;

using TitleText = FixedText<kTitleSize>;
using DescriptionText = FixedText<kTextSize>;

// Header block: code 1, length 14, 14 body bytes the program never reads.
inline constexpr std::size_t kHeaderBlockSize = 16;
// Program map block: code 0xF0, length = count + 1, count, up to 255 data bytes.
inline constexpr std::size_t kProgramMapBlockSize = 258;
inline constexpr std::size_t kProgramMapMaxData = 255;
inline constexpr std::size_t kProgramMapBuiltMaxData = 254;
inline constexpr std::size_t kAdditionalDataSize = 336;
inline constexpr std::size_t kAdditionalDataMaxEntered = 333;
inline constexpr std::size_t kUserSequenceBodySize = 258;

struct ProgramMapRow {
    std::uint32_t used = 0;
    std::uint8_t program = 0;
    std::uint8_t volume = 100;
    std::uint8_t pan = 64;
    std::uint8_t reverb = 0;
    std::uint8_t chorus = 0;
    bool operator==(const ProgramMapRow&) const = default;
};

// A user sequence block (264 bytes in the original layout): inUse, then a block in the
// record frame. Body byte 2 is the note count, bytes 3 on the notes.
struct UserSequenceBlock {
    std::uint32_t inUse = 0;
    std::uint8_t code = 0;
    std::uint8_t length = 0;
    std::array<std::uint8_t, kUserSequenceBodySize> body{};
    bool operator==(const UserSequenceBlock&) const = default;
};

inline constexpr std::size_t kUserSequenceCountOffset = 2; // in body
inline constexpr std::size_t kUserSequenceNotesOffset = 3; // in body
inline constexpr std::size_t kUserSequenceMaxNotes = 64;
inline constexpr std::uint8_t kPlaceholderNote = 130;

// The one configuration the program edits. Fields in their stored order; the program map
// table and additionalData are derived from programMapBlock (parseProgramMap).
struct ConfigurationDocument {
    std::uint32_t modified = 0;
    std::uint32_t magic = kMagic;
    std::uint32_t version = kVersion;
    std::array<std::uint32_t, kReservedWords> reserved{};
    TitleText title;
    DescriptionText description;
    std::array<DescriptionText, kSocketCount> socketDescriptions;
    std::array<std::uint8_t, kHeaderBlockSize> headerBlock{};
    std::array<std::uint8_t, kProgramMapBlockSize> programMapBlock{};
    std::array<ProgramMapRow, kChannelCount> programMap;
    std::array<std::uint8_t, kAdditionalDataSize> additionalData{};
    std::array<UserSequenceBlock, kUserSequenceBlockCount> userSequenceBlocks;
    std::array<SocketSlot, kSocketCount> slots{};
    std::array<std::uint8_t, 2> endBlock{kCodeEndBlock, 0x00};

    // Beside the record: the path last read or written; "" untitled, "From Memory Card"
    // after a card read. Whole paths, no length limit.
    std::string currentFileName;

    // Count bytes of programMapBlock (byte 2), and a view of its data.
    std::size_t programMapCount() const { return programMapBlock[2]; }
};

// Whether a socket slot may hold a record of this code. In the card image 0x01, 0x40-0x4F
// and 0xF0-0xFF stand for the header, the user sequence blocks, the program map and the
// end of the configuration, so a slot record with one of them never comes back from a card.
bool slotMayHold(std::uint8_t code);

// Resets the record to a new configuration (keeps reserved, the header block's body and
// the untouched bytes of the user sequence blocks) and clears currentFileName. The
// unsupported-data warning of parseProgramMap cannot happen for the default block.
void newConfiguration(ConfigurationDocument& doc);

} // namespace trimbelo
