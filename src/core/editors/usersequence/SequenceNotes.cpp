/*
 * Treats the body of a user sequence block as a counted list of note bytes. Insertion and removal
 * shift the bytes and then go through setCount, which updates count and length together; append is
 * an insertion at the end. Reads past the count give 0, but at() checks nothing, so the editing
 * methods test their indices before using it.
 */
#include "editors/usersequence/SequenceNotes.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "functions/NoteNames.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr std::uint8_t kBlockHeaderLength = 3; // body bytes 0-2
constexpr std::array<std::uint8_t, 3> kNewSequence{60, 62, 64};
} // namespace

std::size_t sequenceNoteCount(const UserSequenceBlock& block) {
    return block.body[kUserSequenceCountOffset];
}

std::uint8_t sequenceNote(const UserSequenceBlock& block, std::size_t index) {
    return index < sequenceNoteCount(block) ? block.body[kUserSequenceNotesOffset + index] : 0;
}

bool sequenceContains(const UserSequenceBlock& block, int value) {
    for (std::size_t i = 0; i < sequenceNoteCount(block); ++i) {
        const std::uint8_t n = sequenceNote(block, i);
        if (n == value && n != kPlaceholderNote) {
            return true;
        }
    }
    return false;
}

void SequenceNotes::setCount(std::size_t n) {
    block_.body[kUserSequenceCountOffset] = static_cast<std::uint8_t>(n);
    // The length covers the header bytes too, so 64 notes give 67.
    block_.length = static_cast<std::uint8_t>(n + kBlockHeaderLength);
}

bool SequenceNotes::append(std::uint8_t value) {
    return insert(count(), value);
}

bool SequenceNotes::insert(std::size_t index, std::uint8_t value) {
    const std::size_t n = count();
    if (full() || index > n) {
        return false;
    }
    // Runs from the back so that each note is copied before its place is overwritten: inserting at
    // 1 into 60, 62, 64 moves 64 first, then 62.
    for (std::size_t i = n; i > index; --i) {
        at(i) = at(i - 1);
    }
    at(index) = value;
    setCount(n + 1);
    return true;
}

bool SequenceNotes::replace(std::size_t index, std::uint8_t value) {
    if (index >= count()) {
        return false;
    }
    at(index) = value;
    return true;
}

bool SequenceNotes::erase(std::size_t index) {
    const std::size_t n = count();
    // This also refuses an empty list, whose count would otherwise wrap below 0.
    if (index >= n) {
        return false;
    }
    for (std::size_t i = index; i + 1 < n; ++i) {
        at(i) = at(i + 1);
    }
    setCount(n - 1);
    return true;
}

bool SequenceNotes::swap(std::size_t a, std::size_t b) {
    if (a >= count() || b >= count()) {
        return false;
    }
    std::swap(at(a), at(b));
    return true;
}

void makeNewSequenceBlock(UserSequenceBlock& block, int blockNumber) {
    block.inUse = 1;
    block.code = static_cast<std::uint8_t>(kCodeUserSequenceBlock + blockNumber);
    SequenceNotes notes(block);
    // Needed before the appends, which would otherwise add behind the notes the block already
    // held.
    notes.clear();
    for (std::uint8_t n : kNewSequence) {
        notes.append(n);
    }
}

std::string sequenceEntryText(std::uint8_t note) {
    if (note == kPlaceholderNote) {
        return std::string(texts::kPlaceholderEntry);
    }
    return formatText(texts::kSequenceEntry, std::string(pitchClassName(note)), noteOctave(note));
}

} // namespace trimbelo
