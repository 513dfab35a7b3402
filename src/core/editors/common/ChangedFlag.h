#pragma once

namespace trimbelo {

// An editor's "holds edits not yet applied" flag. It decides whether "Apply" and "Cancel"
// are enabled (the GUI reads it when it refreshes the editor), and advanced dialogs set
// it through the editor's flag while their own copies are still open.
class ChangedFlag {
public:
    void set() { changed_ = true; }
    void clear() { changed_ = false; }
    bool isSet() const { return changed_; }

private:
    bool changed_ = false;
};

} // namespace trimbelo
