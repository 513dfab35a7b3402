/*
 * Reads and edits a digital output record directly in the bytes of a socket's slot. The getters
 * take a read-only view through SocketFunctionRecord, while the setters change the slot in place.
 * Channel and filter share one byte, so each of their setters replaces its own bits and keeps the
 * rest.
 */
#include "editors/digitaloutput/DigitalOutputRecord.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/NoteNames.h"

namespace trimbelo {

using namespace digitalOutput;

bool isDigitalOutputRecord(std::span<const std::uint8_t> slot) {
    // Only the high four bits of the code are compared, so the low four may hold anything.
    return (SocketFunctionRecord(slot).code() & 0xF0) == kCodeDigitalOutput;
}

void writeNewDigitalOutput(int socket, SocketSlot& slot) {
    slot[kCodeOffset] = digitalOutputCode(socket);
    slot[kLengthOffset] = kLength;
    slot[kTriggerOffset] = 0;
    slot[kNoteOffset] = kDefaultNote;
}

int digitalOutputChannel(std::span<const std::uint8_t> slot) {
    return SocketFunctionRecord(slot).byte(kTriggerOffset) & kChannelMask;
}

bool digitalOutputFilter(std::span<const std::uint8_t> slot) {
    return (SocketFunctionRecord(slot).byte(kTriggerOffset) & kFilterBit) != 0;
}

int digitalOutputNote(std::span<const std::uint8_t> slot) {
    return SocketFunctionRecord(slot).byte(kNoteOffset);
}

void setDigitalOutputChannel(SocketSlot& slot, int channel) {
    // With byte 4 at 0x93, channel 5 gives 0x95. A channel above 15 wraps, so 16 is stored as 0.
    slot[kTriggerOffset] = static_cast<std::uint8_t>((slot[kTriggerOffset] & ~kChannelMask) |
                                                     (channel & kChannelMask));
}

void setDigitalOutputFilter(SocketSlot& slot, bool on) {
    slot[kTriggerOffset] = static_cast<std::uint8_t>(on ? slot[kTriggerOffset] | kFilterBit
                                                        : slot[kTriggerOffset] & ~kFilterBit);
}

void setDigitalOutputNote(SocketSlot& slot, int note) {
    // The mask wraps instead of clamping: 128 is stored as 0.
    slot[kNoteOffset] = static_cast<std::uint8_t>(note & 0x7F);
}

std::string describeDigitalOutput(std::span<const std::uint8_t> slot) {
    const int note = digitalOutputNote(slot);
    // Looks at bits 4 to 7, a wider test than digitalOutputFilter's bit 7: 0x10 counts as
    // filtering here.
    const bool flagged = (SocketFunctionRecord(slot).byte(kTriggerOffset) & kFlagBits) != 0;
    return formatText(texts::kDigitalOutputDescription, digitalOutputChannel(slot) + 1,
                      std::string(pitchClassName(note)), noteOctave(note),
                      std::string(flagged ? texts::kNoteFilteringOn : texts::kNoteFilteringOff));
}

} // namespace trimbelo
