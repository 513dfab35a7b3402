#include "history/UndoHistory.h"

namespace trimbelo {

bool UndoHistory::change(std::string text, const std::function<void()>& edit,
                         bool carriesFileName) {
    DocumentChange step;
    step.before = *doc_;
    if (doc_->modified == 0) {
        rememberSaved(*doc_);
    }
    edit();
    if (sameContent(step.before, *doc_)) {
        return false;
    }
    step.text = std::move(text);
    step.after = *doc_;
    step.carriesFileName = carriesFileName;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(index_), steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > kLimit) {
        steps_.pop_front();
    }
    index_ = steps_.size();
    // A change that leaves it unmodified (a card read) is a saved state of its own.
    noteSaved();
    return true;
}

void UndoHistory::reset() {
    steps_.clear();
    index_ = 0;
    saved_.clear();
    noteSaved();
}

void UndoHistory::noteSaved() {
    if (doc_->modified == 0) {
        rememberSaved(*doc_);
    }
}

bool UndoHistory::undo() {
    if (!canUndo()) {
        return false;
    }
    --index_;
    restored(steps_[index_].before, steps_[index_].carriesFileName);
    return true;
}

bool UndoHistory::redo() {
    if (!canRedo()) {
        return false;
    }
    const DocumentChange& step = steps_[index_];
    ++index_;
    restored(step.after, step.carriesFileName);
    return true;
}

std::string UndoHistory::undoText() const {
    return canUndo() ? steps_[index_ - 1].text : std::string();
}

std::string UndoHistory::redoText() const {
    return canRedo() ? steps_[index_].text : std::string();
}

void UndoHistory::restored(const ConfigurationDocument& snapshot, bool withFileName) {
    restoreContent(*doc_, snapshot, withFileName);
    // Unmodified when it is what its file (or the card it came from) holds, which may be
    // at more than one step: before and after a card read, or after edits undone by hand.
    doc_->modified = isSaved(*doc_) ? 0 : 1;
}

void UndoHistory::rememberSaved(const ConfigurationDocument& doc) {
    saved_.insert_or_assign(doc.currentFileName, doc);
}

bool UndoHistory::isSaved(const ConfigurationDocument& doc) const {
    const auto it = saved_.find(doc.currentFileName);
    return it != saved_.end() && sameContent(it->second, doc);
}

} // namespace trimbelo
