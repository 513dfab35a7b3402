/*
 * Turns the raw bytes of a socket slot into the channel and velocity of a user sequence, and back
 * again. A new record takes two steps: first the fixed bytes, then a commit that takes the step
 * count and table from the block and writes the templates. The on length is not set before the
 * commit, so a slot should be read only after both steps.
 */
#include "editors/usersequence/UserSequenceRecord.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "editors/usersequence/SequenceNotes.h"
#include "functions/RangeBody.h"

namespace trimbelo {

namespace {
constexpr std::uint8_t kNewTimeout = 0x8A; // off, 1.0 s kept
constexpr std::uint8_t kNewLevelLow = 5;
constexpr std::uint8_t kNewLevelHigh = 254;
constexpr std::uint8_t kNewStepCount = 3;
} // namespace

UserSequenceVoice readUserSequenceVoice(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord record(slot);
    UserSequenceVoice voice;
    voice.channel = noteTemplateChannel(slot);
    voice.velocity =
        readNoteVelocity(slot, record.byte(range::kOnLength) > kFixedVelocityTemplateSize);
    return voice;
}

void writeNewUserSequenceRecord(int socket, int blockNumber, SocketSlot& slot) {
    slot[kCodeOffset] = rangeCode(socket);
    slot[kTimeoutOffset] = kNewTimeout;
    slot[range::kFlags] = 0;
    slot[range::kLevelLow] = kNewLevelLow;
    slot[range::kLevelHigh] = kNewLevelHigh;
    slot[range::kStepCount] = kNewStepCount;
    slot[range::kFirstStep] = 0;
    // The low four bits carry the block number, so block 3 gives 0x43; numbers above 15 would
    // leave the 0x40-0x4F range by which isUserSequence knows the record.
    slot[range::kNoteTable] = static_cast<std::uint8_t>(range::kUserSequenceTable + blockNumber);
    slot[range::kTranspose] = 0;
}

void commitUserSequenceRecord(const UserSequenceBlock& block, const UserSequenceVoice& voice,
                              SocketSlot& slot) {
    slot[range::kStepCount] = static_cast<std::uint8_t>(sequenceNoteCount(block));
    slot[range::kNoteTable] = block.code;
    writeNoteTemplates(slot, voice.channel, voice.velocity);
}

std::string describeUserSequence(const NoteVelocity& velocity) {
    std::string text(texts::kUserSequenceDescription);
    if (velocity.controlled) {
        // Sockets count from 0 in the data and from 1 in the text.
        text += formatText(texts::kVelocityControlledBySocket, velocity.controllingSocket + 1);
    }
    return text;
}

} // namespace trimbelo
