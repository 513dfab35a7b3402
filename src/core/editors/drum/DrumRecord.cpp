#include "editors/drum/DrumRecord.h"

#include <algorithm>

namespace trimbelo {

void writeNewDrumRecord(int socket, SocketSlot& slot) {
    const std::array<std::uint8_t, drum::kClearedUpTo> bytes{noteListCode(socket),
                                                             drum::kLength,
                                                             drum::kTimeout,
                                                             0,
                                                             drum::kNewLevel,
                                                             0,
                                                             drum::kNewLevel,
                                                             3,
                                                             drum::kNoteOnChannel10,
                                                             drum::kNewSound,
                                                             drum::kNewVelocity,
                                                             0,
                                                             0,
                                                             0,
                                                             0};
    std::copy(bytes.begin(), bytes.end(), slot.begin());
}

std::array<std::uint8_t, 3> drumNoteOn(const SocketSlot& slot) {
    // The status is the constant, not the record's own status byte, so auditioning uses channel 10
    // whatever that byte holds.
    return {drum::kNoteOnChannel10, slot[drum::kSound], slot[drum::kVelocity]};
}

} // namespace trimbelo
