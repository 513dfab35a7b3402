#pragma once

#include "functions/SocketFunctionRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace trimbelo {

// The velocity of the notes a scale or user sequence record plays: fixed, or the level of
// another proportional socket.
struct NoteVelocity {
    std::uint8_t velocity = 100;        // 1-127, used while not controlled
    bool controlled = false;            // velocity from a proportional socket's level
    std::uint8_t controllingSocket = 0; // 0-7, shown 1-8
};

// Template sizes: status, value reference to the note, then the velocity byte or a socket
// level reference.
inline constexpr std::uint8_t kFixedVelocityTemplateSize = 4;
inline constexpr std::uint8_t kControlledVelocityTemplateSize = 5;

// Writes the note-on template (current note) and the note-off template (previous note)
// from byte 10 on, and the record's length; gives the record's size in bytes (length + 2).
std::size_t writeNoteTemplates(SocketSlot& slot, int channel, const NoteVelocity& velocity);

// Channel of the record's first on template (low nibble of byte 11).
int noteTemplateChannel(std::span<const std::uint8_t> slot);

// Whether byte 14, the first template's velocity byte, is a value reference.
bool velocityByteIsReference(std::span<const std::uint8_t> slot);

// The velocity the first template gives: controlled by the socket in byte 15, or the
// fixed velocity in byte 14 as it stands.
NoteVelocity readNoteVelocity(std::span<const std::uint8_t> slot, bool controlled);

} // namespace trimbelo
