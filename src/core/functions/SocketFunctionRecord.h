#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace trimbelo {

inline constexpr int kSocketCount = 16;
inline constexpr int kSwitchedSocketCount = 8;
inline constexpr std::size_t kSlotSize = 257;

// One socket's slot: the SocketFunctionRecord starts at byte 0 and is length + 2 bytes.
using SocketSlot = std::array<std::uint8_t, kSlotSize>;

constexpr bool isSwitchedSocket(int socket) {
    return socket >= 0 && socket < 8;
}
constexpr bool isProportionalSocket(int socket) {
    return socket >= 8 && socket < 16;
}

// Offsets of the common frame.
inline constexpr std::size_t kCodeOffset = 0;
inline constexpr std::size_t kLengthOffset = 1;
inline constexpr std::size_t kTimeoutOffset = 2;
inline constexpr std::size_t kFirstTriggerBlockOffset = 3;

inline constexpr std::uint8_t kTimeoutOffBit = 0x80;
inline constexpr std::uint8_t kTimeoutValueMask = 0x7F;

// Function families by the high nibble of code (bit 3 is the "never written" variant).
inline constexpr std::uint8_t kCodeEmpty = 0x00;
inline constexpr std::uint8_t kCodeNoteListProportional = 0x10;
inline constexpr std::uint8_t kCodeNoteListSwitched = 0x20;
inline constexpr std::uint8_t kCodeRange = 0x50;
inline constexpr std::uint8_t kCodeDigitalOutput = 0xA0;
inline constexpr std::uint8_t kCodeUserSequenceBlock = 0x40;
inline constexpr std::uint8_t kCodeHeaderBlock = 0x01;
inline constexpr std::uint8_t kCodeProgramMapBlock = 0xF0;
inline constexpr std::uint8_t kCodeEndBlock = 0xFF;

// Codes the editors write for socket s (0-15).
constexpr std::uint8_t noteListCode(int socket) {
    return static_cast<std::uint8_t>(socket < 8 ? 0x20 + socket : 0x08 + socket);
}
constexpr std::uint8_t multipleChordCode(int socket) {
    return static_cast<std::uint8_t>(0x08 + socket);
}
constexpr std::uint8_t rangeCode(int socket) {
    return static_cast<std::uint8_t>(0x48 + socket);
}
constexpr std::uint8_t digitalOutputCode(int socket) {
    return static_cast<std::uint8_t>(0xA0 + socket);
}

// The slot (0-15) the card reader puts a block of this code into: the four socket
// function families with bit 3 clear, by the socket the code names; -1 for every other
// code (those the reader steps over or that stand for other blocks).
constexpr int slotNamedByCode(std::uint8_t code) {
    if ((code & 0x08) != 0) {
        return -1;
    }
    const int within = code & 0x07;
    switch (code & 0xF0) {
    case kCodeNoteListProportional:
    case kCodeRange:
        return kSwitchedSocketCount + within;
    case kCodeNoteListSwitched:
    case kCodeDigitalOutput:
        return within;
    default:
        return -1;
    }
}

// Editor kinds, with the codes of the function list.
enum class EditorKind : int {
    None = 0,
    Chord = 3,
    Scale = 4,
    Controller = 5,
    Drum = 6,
    DigitalOutput = 16,
    MultipleChords = 17,
    UserSequence = 18,
};

// The list text of a kind ("Chord Builder"...); "" for a number that is no kind.
std::string_view kindName(EditorKind kind);

// Read-only view of a record inside its slot; every access is bounded by the slot, and a
// byte outside it reads as 0.
class SocketFunctionRecord {
public:
    explicit SocketFunctionRecord(std::span<const std::uint8_t> slot) : bytes_(slot) {}

    std::uint8_t byte(std::size_t offset) const {
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    std::uint8_t code() const { return byte(kCodeOffset); }
    std::uint8_t length() const { return byte(kLengthOffset); }
    std::uint8_t timeout() const { return byte(kTimeoutOffset); }
    bool isEmpty() const { return code() == kCodeEmpty; }
    // length + 2 bytes, never more than the slot holds.
    std::span<const std::uint8_t> bytes() const;

private:
    std::span<const std::uint8_t> bytes_;
};

// One trigger block of the note-list family, with bounded views of its messages.
struct TriggerBlock {
    std::uint8_t triggerLow = 0;
    std::uint8_t triggerHigh = 0;
    std::uint8_t releaseLow = 0;
    std::uint8_t releaseHigh = 0;
    std::span<const std::uint8_t> onMessages;
    std::span<const std::uint8_t> offMessages;
    std::size_t size() const { return 6 + onMessages.size() + offMessages.size(); }
};

// Parses the trigger blocks of a note-list record (from offset 3 to the end of the
// record). A block that runs past the record or the slot ends the list.
std::size_t readTriggerBlocks(std::span<const std::uint8_t> slot, std::span<TriggerBlock> out);

bool isMultipleChord(std::span<const std::uint8_t> slot);
bool isDrum(std::span<const std::uint8_t> slot);
bool isController(std::span<const std::uint8_t> slot);
bool isUserSequence(std::span<const std::uint8_t> slot);

// The editor kind that edits the record in this slot.
EditorKind classifyRecord(std::span<const std::uint8_t> slot);

} // namespace trimbelo
