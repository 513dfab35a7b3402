#pragma once

#include <cstdint>
#include <span>

namespace trimbelo {

struct ConfigurationDocument;
struct UserSequenceBlock;

// Bounded views of the document's blocks as the file stores them.

// The record of slot s (length + 2 bytes); empty for an empty slot.
std::span<const std::uint8_t> storedRecord(const ConfigurationDocument& doc, int socket);

// The program map block: code, length, count and count data bytes.
std::span<const std::uint8_t> storedProgramMapBlock(const ConfigurationDocument& doc);

// The note list of a user sequence block (placeholders included), never past its body.
std::span<const std::uint8_t> sequenceNotes(const UserSequenceBlock& block);

// The length body bytes a user sequence block carries.
std::span<const std::uint8_t> sequenceBody(const UserSequenceBlock& block);

} // namespace trimbelo
