/*
 * Reads socket records from raw slot bytes: it finds the record's extent, splits note lists into
 * trigger blocks and decides which editor a record belongs to. No kind is stored in the record, so
 * classifyRecord infers it from the code range and a few body bytes.
 */
#include "functions/SocketFunctionRecord.h"

#include "common/Texts.h"

#include <algorithm>

namespace trimbelo {

std::string_view kindName(EditorKind kind) {
    switch (kind) {
    case EditorKind::None:
        return texts::kKindNone;
    case EditorKind::Chord:
        return texts::kKindChord;
    case EditorKind::Scale:
        return texts::kKindScale;
    case EditorKind::Controller:
        return texts::kKindController;
    case EditorKind::Drum:
        return texts::kKindDrum;
    case EditorKind::DigitalOutput:
        return texts::kKindDigitalOutput;
    case EditorKind::MultipleChords:
        return texts::kKindMultipleChords;
    case EditorKind::UserSequence:
        return texts::kKindUserSequence;
    }
    return {};
}

std::span<const std::uint8_t> SocketFunctionRecord::bytes() const {
    // The stored length leaves out two bytes, and a length pointing past the slot is cut to the
    // slot's size.
    const std::size_t n = std::min<std::size_t>(std::size_t{length()} + 2, bytes_.size());
    return bytes_.first(n);
}

// Stops at the first block that does not fit or when out is full, and returns how many were
// filled. The message views point into the slot, which must outlive them.
std::size_t readTriggerBlocks(std::span<const std::uint8_t> slot, std::span<TriggerBlock> out) {
    const SocketFunctionRecord record(slot);
    const auto bytes = record.bytes();
    std::size_t offset = kFirstTriggerBlockOffset;
    std::size_t count = 0;
    while (count < out.size() && offset + 6 <= bytes.size()) {
        const std::size_t onLength = bytes[offset + 4];
        if (offset + 5 + onLength >= bytes.size()) {
            break;
        }
        const std::size_t offLength = bytes[offset + 5 + onLength];
        if (offset + 6 + onLength + offLength > bytes.size()) {
            break;
        }
        TriggerBlock& block = out[count++];
        block.triggerLow = bytes[offset];
        block.triggerHigh = bytes[offset + 1];
        block.releaseLow = bytes[offset + 2];
        block.releaseHigh = bytes[offset + 3];
        block.onMessages = bytes.subspan(offset + 5, onLength);
        block.offMessages = bytes.subspan(offset + 6 + onLength, offLength);
        offset += 6 + onLength + offLength;
    }
    return count;
}

namespace {
bool inRange(std::uint8_t v, std::uint8_t lo, std::uint8_t hi) {
    return v >= lo && v <= hi;
}
} // namespace

bool isMultipleChord(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord r(slot);
    if (!inRange(r.code(), 0x10, 0x1F)) {
        return false;
    }
    const std::size_t onLength = r.byte(7);
    const std::size_t offIndex = 8 + onLength;
    // A byte 7 that points past the slot cannot describe a first block inside it.
    if (offIndex >= slot.size()) {
        return false;
    }
    // This is the length a record with one block would have. With three on and three off bytes it
    // is 13, and a single block stores exactly 13; a second block adds at least six, so a larger
    // length means more chords.
    const auto sum = static_cast<std::uint16_t>(7 + onLength + r.byte(offIndex));
    return sum < r.length();
}

bool isDrum(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord r(slot);
    // Three on bytes that start with 0x99, a MIDI note-on for channel 10, the General MIDI
    // percussion channel.
    return inRange(r.code(), 0x10, 0x2F) && r.byte(7) == 3 && r.byte(8) == 0x99;
}

bool isController(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord r(slot);
    // Byte 11 is the first on-template byte. In MIDI the high halves B, D and E are control
    // change, channel aftertouch and pitch bend.
    const std::uint8_t high = r.byte(11) >> 4;
    return inRange(r.code(), 0x50, 0x5F) && (high == 0xB || high == 0xD || high == 0xE);
}

bool isUserSequence(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord r(slot);
    return inRange(r.code(), 0x50, 0x5F) && inRange(r.byte(8), 0x40, 0x4F);
}

EditorKind classifyRecord(std::span<const std::uint8_t> slot) {
    const std::uint8_t c = SocketFunctionRecord(slot).code();
    if (inRange(c, 0x10, 0x1F)) {
        // Tested before the drum, so that a list of several blocks is not taken for a drum because
        // of its first block.
        if (isMultipleChord(slot)) {
            return EditorKind::MultipleChords;
        }
        return isDrum(slot) ? EditorKind::Drum : EditorKind::Chord;
    }
    if (inRange(c, 0x20, 0x2F)) {
        return isDrum(slot) ? EditorKind::Drum : EditorKind::Chord;
    }
    if (inRange(c, 0x50, 0x5F)) {
        if (isController(slot)) {
            return EditorKind::Controller;
        }
        // Scale is what remains when neither test matches, so it has no test of its own.
        return isUserSequence(slot) ? EditorKind::UserSequence : EditorKind::Scale;
    }
    if (inRange(c, 0xA0, 0xAF)) {
        return EditorKind::DigitalOutput;
    }
    return EditorKind::None;
}

} // namespace trimbelo
