#pragma once

#include "document/ConfigurationDocument.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace trimbelo {

// Why a configuration could not be had: the first four come from reading the file, the
// rest from its bytes.
enum class ConfigurationError {
    CannotOpen,
    NotRegularFile,
    TooLarge, // more bytes than a file of ours may have: not read further
    ReadError,
    NotConfigurationFile,
    LaterVersion,
    TooShort,
    TooLong, // bytes after the end block
};

// What the decoder mended or left out; the read still succeeds.
struct ConfigurationWarning {
    enum class Kind {
        SequenceBlockCodeMended, // index: the block; found, mended: its code before and after
        SlotCodeRemoved,         // index: the socket; found: the code no socket may hold
        SlotCodeMended,          // index: the socket; found, mended: its code before and after
        SlotRecordOtherGroup,    // index: the socket; found: a code of the other socket group
        HeaderBlockMended,       // found: its code and length bytes (code << 8 | length)
        EndBlockMended,          // found: its two bytes (code << 8 | length)
        UnsupportedProgramMapData,
    };
    Kind kind = Kind::UnsupportedProgramMapData;
    int index = 0;
    int found = 0;
    int mended = 0;
    bool operator==(const ConfigurationWarning&) const = default;
};

// The document (on the heap: it is large) or the error, and the warnings in the order
// they arose.
struct DecodedConfiguration {
    std::unique_ptr<ConfigurationDocument> document;
    std::optional<ConfigurationError> error;
    std::vector<ConfigurationWarning> warnings;

    static DecodedConfiguration failure(ConfigurationError e);
    bool ok() const { return document != nullptr; }
};

// Takes the bytes of a .VRZ file apart; no I/O, nothing shown. An earlier version's file
// comes back as the current version, and a text line longer than its field keeps what
// fits (both silently). What the card layout fixes is mended, each with a warning: a user
// sequence block's code is set to its own; a slot record of a code no socket can hold
// (slotMayHold) is removed; a record whose code names another socket of the same group
// gets its own socket's code, and one whose code is for the other group (a switched
// socket's family in a proportional slot, or the reverse) is removed, so that no record
// lands in another slot on the card; the header and end blocks get the bytes the card
// fixes. The program map table is derived from its block (a warning when data was left
// out). The document has modified 0 and no currentFileName.
DecodedConfiguration decodeConfiguration(std::span<const std::uint8_t> bytes);

// The bytes of the file the document is saved as (rebuilds the program map block first).
std::vector<std::uint8_t> serializeConfiguration(ConfigurationDocument& doc);

// The same with the program map block as the document holds it, so that a block the
// table would build otherwise (unsupported data, another order) is kept byte for byte.
std::vector<std::uint8_t> encodeConfiguration(const ConfigurationDocument& doc);

} // namespace trimbelo
