#pragma once

#include <cstdint>
#include <span>

namespace trimbelo {
struct ConfigurationDocument;
struct UserSequenceBlock;
} // namespace trimbelo

namespace trimbelo::cli {

// Bounded views of what show prints, shared by its text and JSON forms.

// The record of slot s as the file stores it (length + 2 bytes); empty for an empty slot.
std::span<const std::uint8_t> storedRecord(const ConfigurationDocument& doc, int socket);

// The program map block as the file holds it: code, length, count and count data bytes.
std::span<const std::uint8_t> storedProgramMapBlock(const ConfigurationDocument& doc);

// The note list of a user sequence block (placeholders included), never past its body.
std::span<const std::uint8_t> sequenceNotes(const UserSequenceBlock& block);

} // namespace trimbelo::cli
