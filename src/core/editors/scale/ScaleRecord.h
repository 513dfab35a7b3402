#pragma once

#include "editors/scale/NoteTemplates.h"
#include "functions/SocketFunctionRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace trimbelo {

// Everything a scale record holds, as the scale editor reads and writes it.
struct ScaleRecordFields {
    std::uint8_t levelLow = 5;
    std::uint8_t levelHigh = 254;
    int firstIndex = 60; // index in the scale of the lowest note played
    int noteCount = 24;
    int scale = 0;        // 0-15
    std::uint8_t key = 0; // transpose; shown mod 12
    int channel = 0;
    NoteVelocity velocity;
    bool timeoutOn = false;
    std::uint8_t timeoutValue = 10; // tenths of a second
    bool decreasing = false;

    int lastIndex() const { return firstIndex + noteCount - 1; }
};

// What the scale editor takes as a scale record: a range code, a note-on in the first
// template and a scale number rather than a user sequence block.
bool isScaleRecord(std::span<const std::uint8_t> slot);

// Reads a scale record. Nothing when it is no scale record, or when it names a scale the
// table does not hold or starts past the end of its scale; steps that run past the end are
// cut at the scale's last note, so nothing outside the table is read later.
std::optional<ScaleRecordFields> readScaleRecord(std::span<const std::uint8_t> slot);

// Writes the scale record of socket (8-15) into the slot; bytes behind it are left alone.
void writeScaleRecord(int socket, const ScaleRecordFields& fields, SocketSlot& slot);

// The indices of the first and last scale notes (plus key) within lowNote..highNote, or
// nothing when no note of the scale lies there.
struct ScaleIndexRange {
    int first = 0;
    int last = 0;
};
std::optional<ScaleIndexRange> scaleIndexRange(int scale, int key, int lowNote, int highNote);

// table(scale, index) + key; 0 outside the table.
int scaleNote(int scale, int index, int key);

// The one-line description of a scale record, not yet cut to a socket description.
std::string describeScale(const ScaleRecordFields& fields);

} // namespace trimbelo
