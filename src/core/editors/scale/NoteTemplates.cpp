/*
 * Writes the note-on and note-off templates of a record, each behind its own size byte, and reads
 * channel and velocity back. Both templates get the same channel and velocity, so the readers look
 * at the first one only, at fixed offsets that must match what writeTemplate lays down.
 */
#include "editors/scale/NoteTemplates.h"

#include "functions/RangeBody.h"

namespace trimbelo {

namespace {
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::size_t kVelocityOffset = 14;
constexpr std::size_t kSocketOffset = 15;
constexpr std::size_t kRangeHeaderLength = 10; // bytes 2-9 and the two list lengths

// A byte of the record, 0 past its end (never past the slot).
std::uint8_t recordByte(std::span<const std::uint8_t> slot, std::size_t offset) {
    // The inner record gives the extent set by the length, and the outer one reads within it, so
    // bytes left in the slot by a longer record are not picked up.
    return SocketFunctionRecord(SocketFunctionRecord(slot).bytes()).byte(offset);
}

std::size_t writeTemplate(SocketSlot& slot, std::size_t at, std::uint8_t status,
                          std::uint8_t selector, const NoteVelocity& velocity) {
    slot[at++] = status;
    slot[at++] = range::kValueReference;
    slot[at++] = selector;
    if (velocity.controlled) {
        slot[at++] = range::kValueReference;
        // The socket number stays in the low nibble, from which readNoteVelocity takes it back.
        slot[at++] = static_cast<std::uint8_t>(range::kSelectSocketLevel |
                                               (velocity.controllingSocket & 0x0F));
    } else {
        slot[at++] = velocity.velocity;
    }
    return at;
}
} // namespace

std::size_t writeNoteTemplates(SocketSlot& slot, int channel, const NoteVelocity& velocity) {
    const std::uint8_t size =
        velocity.controlled ? kControlledVelocityTemplateSize : kFixedVelocityTemplateSize;
    const auto c = static_cast<std::uint8_t>(channel & 0x0F);
    std::size_t at = range::kOnLength;
    slot[at++] = size;
    at = writeTemplate(slot, at, kNoteOn | c, range::kSelectCurrent, velocity);
    slot[at++] = size;
    // The note-off refers to the previous note, since the current one may already have moved on
    // when it is sent.
    at = writeTemplate(slot, at, kNoteOff | c, range::kSelectPrevious, velocity);
    // Counts the record without its first two bytes: fixed velocity gives 10 + 2 * 4 = 18 for a
    // 20-byte record, controlled velocity 20 for 22 bytes.
    slot[kLengthOffset] = static_cast<std::uint8_t>(kRangeHeaderLength + 2 * size);
    return at;
}

int noteTemplateChannel(std::span<const std::uint8_t> slot) {
    return recordByte(slot, range::kOnTemplates) & 0x0F;
}

bool velocityByteIsReference(std::span<const std::uint8_t> slot) {
    return recordByte(slot, kVelocityOffset) == range::kValueReference;
}

// The caller says which kind of velocity to read; the field of the other kind keeps its default,
// so a controlled result still carries velocity 100.
NoteVelocity readNoteVelocity(std::span<const std::uint8_t> slot, bool controlled) {
    NoteVelocity v;
    v.controlled = controlled;
    if (controlled) {
        v.controllingSocket = static_cast<std::uint8_t>(recordByte(slot, kSocketOffset) & 0x0F);
    } else {
        v.velocity = recordByte(slot, kVelocityOffset);
    }
    return v;
}

} // namespace trimbelo
