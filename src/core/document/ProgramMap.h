#pragma once

#include "common/ResultCodes.h"
#include "document/ConfigurationDocument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace trimbelo {

// Derives programMap and additionalData from programMapBlock. Success, or
// UnsupportedProgramMapData when data the program does not support was dropped (callers
// show texts::kUnsupportedBlockData as a warning). Never reads past the count data bytes.
Result parseProgramMap(ConfigurationDocument& doc);

struct ProgramMapBuild {
    Result result = Result::Success;
    bool truncated = false; // messages or channel entries were left out to fit 254 bytes
    std::array<std::uint8_t, kProgramMapBlockSize> block{}; // zero past its data
};

// The programMapBlock that programMap and additionalData make: All Notes Off on the 16
// channels, the additional data's messages, then the used channels, while each whole
// message fits in 254 data bytes; what does not fit is left out whole and reported
// (callers show texts::kProgramMapTooLarge as a warning).
ProgramMapBuild programMapBlockOf(const ConfigurationDocument& doc);

// Rebuilds doc's programMapBlock (programMapBlockOf).
ProgramMapBuild buildProgramMap(ConfigurationDocument& doc);

// The additional data up to its end (the first 0xF7 followed by a zero byte), when it
// starts with 0xF0; empty otherwise.
std::span<const std::uint8_t> additionalDataMessages(const ConfigurationDocument& doc);

// Whether the bytes are whole System Exclusive messages, one after another: each starts
// with F0 and ends with the next F7, with only data bytes between (the additional data's
// form).
bool wholeSystemExclusiveMessages(std::span<const std::uint8_t> bytes);

// Number of data bytes buildProgramMap would need for the current table, uncut.
std::size_t programMapDataSize(const ConfigurationDocument& doc);

} // namespace trimbelo
