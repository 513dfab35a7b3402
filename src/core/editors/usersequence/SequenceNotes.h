#pragma once

#include "document/ConfigurationDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace trimbelo {

// Reading a block's note list. The count byte can never index past the body (3 + 255
// bytes); an index at or past the count reads as 0.
std::size_t sequenceNoteCount(const UserSequenceBlock& block);
std::uint8_t sequenceNote(const UserSequenceBlock& block, std::size_t index);
// Whether any entry plays this note (placeholders play nothing).
bool sequenceContains(const UserSequenceBlock& block, int note);

// Editing a block's note list. Every change keeps the block's length at noteCount + 3.
class SequenceNotes {
public:
    explicit SequenceNotes(UserSequenceBlock& block) : block_(block) {}

    std::size_t count() const { return sequenceNoteCount(block_); }
    bool full() const { return count() >= kUserSequenceMaxNotes; }
    std::uint8_t note(std::size_t index) const { return sequenceNote(block_, index); }
    bool isPlaceholder(std::size_t index) const {
        return index < count() && note(index) == kPlaceholderNote;
    }

    // Each gives false and changes nothing when the list is full or the index is outside.
    bool append(std::uint8_t note);
    bool insert(std::size_t index, std::uint8_t note);
    bool replace(std::size_t index, std::uint8_t note);
    bool erase(std::size_t index);
    bool swap(std::size_t a, std::size_t b);
    // Empties the list.
    void clear() { setCount(0); }

private:
    void setCount(std::size_t n);
    std::uint8_t& at(std::size_t index) { return block_.body[kUserSequenceNotesOffset + index]; }

    UserSequenceBlock& block_;
};

// Makes the block a new sequence: in use, its code, length 6, the notes 60, 62, 64.
void makeNewSequenceBlock(UserSequenceBlock& block, int blockNumber);

// The note list's line for an entry: "E3", or "---" for a placeholder.
std::string sequenceEntryText(std::uint8_t note);

} // namespace trimbelo
