/*
 * Converts between the bytes of a socket's record and ScaleRecordFields, and between scale indices
 * and notes. Reading first tests the kind of record and then its scale and start against the scale
 * table, so fields that come out name at least one existing entry. Writing checks nothing, so the
 * caller must pass fields already in range. The record holds a start index and a count instead of
 * notes: scaleIndexRange turns a keyboard range into indices, and scaleNote turns an index back
 * into a note.
 */
#include "editors/scale/ScaleRecord.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/NoteNames.h"
#include "functions/RangeBody.h"
#include "functions/ScaleTable.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr std::uint8_t kNoteOnNibble = 0x9;
} // namespace

bool isScaleRecord(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord record(slot);
    const std::uint8_t code = record.code();
    // Only the high nibble of the template's first byte is compared, so the channel in the low
    // nibble does not matter: 0x90 and 0x95 both pass.
    return code >= 0x50 && code <= 0x5F &&
           (record.byte(range::kOnTemplates) >> 4) == kNoteOnNibble &&
           record.byte(range::kNoteTable) < range::kUserSequenceTable;
}

std::optional<ScaleRecordFields> readScaleRecord(std::span<const std::uint8_t> slot) {
    if (!isScaleRecord(slot)) {
        return std::nullopt;
    }
    const RangeBody body = readRangeBody(slot);
    const auto size = static_cast<int>(ScaleTable::size(body.noteTable));
    // The start test also keeps the upper bound of the clamp below at 1 or more, which std::clamp
    // needs with a lower bound of 1.
    if (size == 0 || body.firstStep >= size) {
        return std::nullopt;
    }
    const SocketFunctionRecord record(slot);
    ScaleRecordFields f;
    f.timeoutValue = record.timeout() & kTimeoutValueMask;
    // The bit means off, so a clear bit reads as time-out on.
    f.timeoutOn = (record.timeout() & kTimeoutOffBit) == 0;
    f.decreasing = (body.flags & range::kFlagReverse) != 0;
    f.levelLow = body.levelLow;
    f.levelHigh = body.levelHigh;
    f.scale = body.noteTable;
    f.key = body.transpose;
    f.firstIndex = body.firstStep;
    // In a scale of 75 notes with first index 60, a count of 24 is cut to 15, and a count of 0
    // becomes 1.
    f.noteCount = std::clamp<int>(body.stepCount, 1, size - f.firstIndex);
    f.velocity = readNoteVelocity(slot, velocityByteIsReference(slot));
    f.channel = noteTemplateChannel(slot);
    return f;
}

void writeScaleRecord(int socket, const ScaleRecordFields& f, SocketSlot& slot) {
    slot[kCodeOffset] = rangeCode(socket);
    slot[kTimeoutOffset] = static_cast<std::uint8_t>((f.timeoutValue & kTimeoutValueMask) |
                                                     (f.timeoutOn ? 0 : kTimeoutOffBit));
    // The time-out state is stored twice, here and in the time-out byte, and both must agree;
    // readScaleRecord looks only at the time-out byte.
    slot[range::kFlags] = static_cast<std::uint8_t>((f.timeoutOn ? 0 : range::kFlagsTimeoutOff) |
                                                    (f.decreasing ? range::kFlagReverse : 0));
    slot[range::kLevelLow] = f.levelLow;
    slot[range::kLevelHigh] = f.levelHigh;
    slot[range::kStepCount] = static_cast<std::uint8_t>(f.noteCount);
    slot[range::kFirstStep] = static_cast<std::uint8_t>(f.firstIndex);
    slot[range::kNoteTable] = static_cast<std::uint8_t>(f.scale);
    slot[range::kTranspose] = f.key;
    writeNoteTemplates(slot, f.channel, f.velocity);
}

std::optional<ScaleIndexRange> scaleIndexRange(int scale, int key, int lowNote, int highNote) {
    const auto notes = ScaleTable::notes(scale);
    std::optional<int> first;
    std::optional<int> last;
    // Relies on the notes ascending: first stays at the earliest match while last is overwritten
    // until the end. For notes 60, 62, 64, 65 with key 0 and the range 61 to 64, first is 1 and
    // last is 2.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const int note = notes[i] + key;
        if (!first && note >= lowNote) {
            first = static_cast<int>(i);
        }
        if (note <= highNote) {
            last = static_cast<int>(i);
        }
    }
    // A range lying between two neighbouring notes makes the indices cross: with the same notes,
    // 61 to 61 gives first 1 and last 0.
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return ScaleIndexRange{*first, *last};
}

int scaleNote(int scale, int index, int key) {
    if (index < 0) {
        return 0;
    }
    const auto entry = ScaleTable::entry(scale, static_cast<std::size_t>(index));
    return entry ? *entry + key : 0;
}

std::string describeScale(const ScaleRecordFields& f) {
    const int low = scaleNote(f.scale, f.firstIndex, f.key);
    const int high = scaleNote(f.scale, f.lastIndex(), f.key);
    std::string text = formatText(texts::kScaleDescription, std::string(ScaleTable::name(f.scale)),
                                  std::string(pitchClassName(f.key % 12)), f.channel + 1,
                                  std::string(pitchClassName(low)), noteOctave(low),
                                  std::string(pitchClassName(high)), noteOctave(high));
    if (f.velocity.controlled) {
        text += formatText(texts::kVelocityControlledBySocket, f.velocity.controllingSocket + 1);
    }
    return text;
}

} // namespace trimbelo
