#pragma once

#include "document/ConfigurationDocument.h"
#include "functions/SocketFunctionRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo {

// A run of bytes that differ between two stored blocks; a side that ends first has no
// bytes there (its run is shorter).
struct ByteRun {
    std::size_t offset = 0;
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
    bool operator==(const ByteRun&) const = default;
};

struct SocketDifference {
    int socket = 0; // 0-15
    EditorKind kindA = EditorKind::None;
    EditorKind kindB = EditorKind::None;
    std::string descriptionA; // 8-bit texts, as the files hold them
    std::string descriptionB;
    std::vector<ByteRun> bytes; // of the records as stored (length + 2 bytes)
};

struct ProgramMapRowDifference {
    int channel = 0; // 0-15
    ProgramMapRow a;
    ProgramMapRow b;
};

// A text field: "title", "description", or a socket's name for its description.
struct TextDifference {
    std::string field;
    std::string a; // 8-bit texts, as the files hold them
    std::string b;
};

// Bytes with no table form: the additional data's messages, the reserved words, the
// header block, the program map block as stored, an empty slot's stored bytes.
struct BytesDifference {
    std::string field;
    std::vector<std::uint8_t> a;
    std::vector<std::uint8_t> b;
};

struct UserSequenceBlockDifference {
    int block = 0; // 0-15
    bool inUseA = false;
    bool inUseB = false;
    std::uint32_t inUseWordA = 0; // as stored: 1 when a socket plays the block
    std::uint32_t inUseWordB = 0;
    std::vector<std::uint8_t> notesA;
    std::vector<std::uint8_t> notesB;
    std::vector<ByteRun> bytes; // of the in-use word, code, length and the carried body bytes
};

// What differs between configurations A and B, in the order a person reads it.
struct ConfigurationDiff {
    std::vector<SocketDifference> sockets;
    std::vector<ProgramMapRowDifference> programMap;
    std::optional<BytesDifference> additionalData;
    std::vector<TextDifference> texts;
    std::vector<UserSequenceBlockDifference> userSequenceBlocks;
    std::vector<BytesDifference> otherFields;

    bool equal() const;
};

// The runs of differing bytes between a and b (a byte present on one side only differs).
std::vector<ByteRun> differingRuns(std::span<const std::uint8_t> a,
                                   std::span<const std::uint8_t> b);

// Compares every stored field: two configurations are equal exactly when their files
// would be the same bytes.
ConfigurationDiff compareConfigurations(const ConfigurationDocument& a,
                                        const ConfigurationDocument& b);

// The report for a person, UTF-8, one section per kind of difference; "" when equal.
// forTerminal: texts from the files are escaped so that they cannot drive a terminal.
std::string formatConfigurationDiff(const ConfigurationDiff& diff, bool forTerminal);

} // namespace trimbelo
