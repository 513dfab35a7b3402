#pragma once

#include "history/DocumentSnapshot.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace trimbelo {

// The undo history of one configuration document. Every change to it goes through
// change(), which keeps the document before and after; undo and redo put them back. The
// history remembers what each name's file (or the card, for a card read) last held, so
// undoing or redoing back to exactly that clears the document's `modified`.
class UndoHistory {
public:
    // Each step keeps two documents of a few kilobytes; a long session stays small. The
    // oldest step goes when another would pass the limit.
    static constexpr std::size_t kLimit = 200;

    explicit UndoHistory(ConfigurationDocument& doc) : doc_(&doc) {}

    // Runs edit on the document; when it changed the configuration, the change becomes
    // one step named text, and the steps that could be redone are gone. carriesFileName:
    // undoing also brings back the file name (a card read). True when something changed.
    bool change(std::string text, const std::function<void()>& edit, bool carriesFileName = false);

    // A configuration that replaces the old one outright (New, Open): nothing to undo.
    void reset();
    // The document is as saved (after a save, or a change that left it unmodified).
    void noteSaved();

    // One step back or on; false when there is none. The document is unmodified when it
    // is what its file last held.
    bool undo();
    bool redo();

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    // The words of the step that undo or redo would take ("" when none).
    std::string undoText() const;
    std::string redoText() const;
    // Steps kept, those that can be redone among them.
    std::size_t count() const { return steps_.size(); }

private:
    void restored(const ConfigurationDocument& snapshot, bool withFileName);
    void rememberSaved(const ConfigurationDocument& doc);
    bool isSaved(const ConfigurationDocument& doc) const;

    ConfigurationDocument* doc_;
    std::deque<DocumentChange> steps_;
    // Steps before this one are done; from it on they can be redone.
    std::size_t index_ = 0;
    // The saved state of each name the history's steps have had.
    std::map<std::string, ConfigurationDocument> saved_;
};

} // namespace trimbelo
