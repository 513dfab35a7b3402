#pragma once

#include "common/Prompter.h"
#include "document/ConfigurationDocument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace trimbelo {

// Which of the note list's four buttons can be pressed.
struct SequenceListButtons {
    bool moveUp = false;
    bool moveDown = false;
    bool insert = false;
    bool remove = false;
};

// The note list of the user sequence dialog over a block: its lines, its selection, the
// four list buttons and the notes the keyboard enters. Each operation gives whether it
// changed the list; a refused one changes nothing.
class SequenceList {
public:
    explicit SequenceList(UserSequenceBlock& block) : block_(&block) {}
    void setBlock(UserSequenceBlock& block);

    std::vector<std::string> lines() const;

    // The selection as the view reports it; indices at or past the list are dropped, and
    // the current entry is one of the selected ones.
    void setSelection(std::vector<std::size_t> selected, std::optional<std::size_t> current);
    void selectOnly(std::size_t entry) { setSelection({entry}, entry); }
    void clearSelection() { setSelection({}, std::nullopt); }
    const std::vector<std::size_t>& selected() const { return selected_; }
    std::optional<std::size_t> current() const { return current_; }

    SequenceListButtons buttons() const;

    bool moveUp();
    bool moveDown();
    // With 64 notes shows "Too many notes in the User Defined Scale" instead.
    bool insert(Prompter& prompter);
    bool removeSelected();
    // A key pressed: fills the current placeholder, or appends the note; with 64 notes the
    // message is shown and the press is refused.
    bool enterNote(std::uint8_t note, Prompter& prompter);

private:
    bool swapCurrentWith(std::size_t other);
    void refuseFull(Prompter& prompter) const;

    UserSequenceBlock* block_;
    std::vector<std::size_t> selected_; // ascending
    std::optional<std::size_t> current_;
};

} // namespace trimbelo
