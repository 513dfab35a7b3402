/*
 * Decodes a range record into its fixed fields and two views of its template lists.
 */
#include "functions/RangeBody.h"

#include "functions/SocketFunctionRecord.h"

#include <algorithm>

namespace trimbelo {

RangeBody readRangeBody(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord record(slot);
    const auto bytes = record.bytes();
    RangeBody body;
    body.flags = record.byte(range::kFlags);
    body.levelLow = record.byte(range::kLevelLow);
    body.levelHigh = record.byte(range::kLevelHigh);
    body.stepCount = record.byte(range::kStepCount);
    body.firstStep = record.byte(range::kFirstStep);
    body.noteTable = record.byte(range::kNoteTable);
    body.transpose = record.byte(range::kTranspose);
    // A record that ends at or before the first template keeps both views empty.
    if (bytes.size() <= range::kOnTemplates) {
        return body;
    }
    // Cut to the bytes left: a 20-byte record claiming 15 has room for 20 - 11 = 9. The off length
    // would then sit at 20, past the end, so the off list stays empty.
    const std::size_t onLength =
        std::min<std::size_t>(bytes[range::kOnLength], bytes.size() - range::kOnTemplates);
    body.onTemplates = bytes.subspan(range::kOnTemplates, onLength);
    const std::size_t offLengthAt = range::kOnTemplates + onLength;
    if (offLengthAt < bytes.size()) {
        const std::size_t offLength =
            std::min<std::size_t>(bytes[offLengthAt], bytes.size() - offLengthAt - 1);
        body.offTemplates = bytes.subspan(offLengthAt + 1, offLength);
    }
    return body;
}

} // namespace trimbelo
