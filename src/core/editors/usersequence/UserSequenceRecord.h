#pragma once

#include "document/ConfigurationDocument.h"
#include "editors/scale/NoteTemplates.h"

#include <cstdint>
#include <span>
#include <string>

namespace trimbelo {

// The channel and velocity a user sequence record's templates hold.
struct UserSequenceVoice {
    int channel = 0;
    NoteVelocity velocity;
};

// The voice of a user sequence record: velocity control when its on templates are longer
// than a fixed-velocity template.
UserSequenceVoice readUserSequenceVoice(std::span<const std::uint8_t> slot);

// The fixed bytes of a new user sequence record on socket (8-15) playing the block:
// time-out off at 1.0 s, flags 0, the level window 5 to 254, three steps from the first.
// The templates are written by commitUserSequenceRecord.
void writeNewUserSequenceRecord(int socket, int blockNumber, SocketSlot& slot);

// Commit: stepCount and noteTable from the block, then the templates. code, timeout,
// flags, the level window, firstStep and transpose stay as they are.
void commitUserSequenceRecord(const UserSequenceBlock& block, const UserSequenceVoice& voice,
                              SocketSlot& slot);

// "User Defined Scale", with the controlling socket under velocity control.
std::string describeUserSequence(const NoteVelocity& velocity);

} // namespace trimbelo
