/*
 * Keeps a list selection in step with edits to a user sequence block. The button commands check
 * the selection, edit the block through SequenceNotes and then select again through setSelection,
 * which keeps selected_ ascending, unique and inside the list. Other methods rely on that order:
 * front is the lowest selected entry and back the highest. The block is not owned, so it must
 * outlive its use here.
 */
#include "editors/usersequence/SequenceList.h"

#include "common/Texts.h"
#include "editors/usersequence/SequenceNotes.h"

#include <algorithm>

namespace trimbelo {

void SequenceList::setBlock(UserSequenceBlock& block) {
    block_ = &block;
    // The old selection is run against the new block, so entries past the end of a shorter list
    // drop out.
    setSelection(selected_, current_);
}

std::vector<std::string> SequenceList::lines() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sequenceNoteCount(*block_); ++i) {
        out.push_back(sequenceEntryText(sequenceNote(*block_, i)));
    }
    return out;
}

void SequenceList::setSelection(std::vector<std::size_t> selected,
                                std::optional<std::size_t> current) {
    const std::size_t count = sequenceNoteCount(*block_);
    std::erase_if(selected, [count](std::size_t i) { return i >= count; });
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected_ = std::move(selected);
    if (current && std::find(selected_.begin(), selected_.end(), *current) == selected_.end()) {
        current.reset();
    }
    // A lone selected entry becomes current, which lets enterNote fill it if it is a placeholder.
    if (!current && selected_.size() == 1) {
        current = selected_.front();
    }
    current_ = current;
}

SequenceListButtons SequenceList::buttons() const {
    SequenceListButtons b;
    if (selected_.size() == 1) {
        const std::size_t i = selected_.front();
        b.insert = true;
        b.remove = true;
        b.moveUp = i > 0;
        b.moveDown = i + 1 < sequenceNoteCount(*block_);
    } else if (selected_.size() > 1) {
        b.remove = true;
    }
    return b;
}

bool SequenceList::swapCurrentWith(std::size_t other) {
    const std::size_t from = selected_.front();
    if (!SequenceNotes(*block_).swap(from, other)) {
        return false;
    }
    selectOnly(other);
    return true;
}

bool SequenceList::moveUp() {
    if (!buttons().moveUp) {
        return false;
    }
    // The button test has ruled out entry 0, so the unsigned subtraction cannot wrap.
    return swapCurrentWith(selected_.front() - 1);
}

bool SequenceList::moveDown() {
    if (!buttons().moveDown) {
        return false;
    }
    return swapCurrentWith(selected_.front() + 1);
}

void SequenceList::refuseFull(Prompter& prompter) const {
    Message m;
    m.text = std::string(texts::kTooManySequenceNotes);
    m.caption = std::string(texts::kUserSequenceMessageCaption);
    m.buttons = MessageButtons::Ok;
    prompter.show(m);
}

bool SequenceList::insert(Prompter& prompter) {
    if (!buttons().insert) {
        return false;
    }
    SequenceNotes notes(*block_);
    if (notes.full()) {
        refuseFull(prompter);
        return false;
    }
    const std::size_t at = selected_.front();
    // The selected note moves one place down and the placeholder takes its index. Selecting it
    // makes it current, so the next key pressed fills it.
    notes.insert(at, kPlaceholderNote);
    selectOnly(at);
    return true;
}

bool SequenceList::removeSelected() {
    if (selected_.empty()) {
        return false;
    }
    SequenceNotes notes(*block_);
    // From the back, so the earlier indices stay valid.
    for (auto it = selected_.rbegin(); it != selected_.rend(); ++it) {
        notes.erase(*it);
    }
    // The entry that followed the last removed one, at its new index. Removing 1, 2 and 4 from six
    // entries gives 4 + 1 - 3 = 2, which was entry 5.
    const std::size_t next = selected_.back() + 1 - selected_.size();
    if (next < notes.count()) {
        selectOnly(next);
    } else {
        clearSelection();
    }
    return true;
}

bool SequenceList::enterNote(std::uint8_t note, Prompter& prompter) {
    SequenceNotes notes(*block_);
    // Tested before the full check, because filling a placeholder adds no entry and so still works
    // in a full list.
    if (current_ && notes.isPlaceholder(*current_)) {
        return notes.replace(*current_, note);
    }
    if (notes.full()) {
        refuseFull(prompter);
        return false;
    }
    return notes.append(note);
}

} // namespace trimbelo
