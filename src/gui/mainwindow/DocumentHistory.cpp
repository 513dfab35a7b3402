#include "mainwindow/DocumentHistory.h"

#include "common/Texts.h"
#include "history/DocumentSnapshot.h"
#include "shared/UiText.h"

#include <QAction>
#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>

namespace trimbelo::gui {

namespace {
constexpr int kUndoLimit = 200;
} // namespace

// One undo step: the configuration before and after one change.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(ConfigurationDocument& doc, DocumentChange change)
        : doc_(doc), change_(std::move(change)) {
        setText(QString::fromStdString(change_.text));
    }

    void undo() override { put(change_.before); }
    void redo() override {
        // Pushed after the change was made: the first redo has nothing to do.
        if (pushed_) {
            put(change_.after);
        }
        pushed_ = true;
    }

private:
    void put(const ConfigurationDocument& snapshot) {
        restoreContent(doc_, snapshot, change_.carriesFileName);
    }

    ConfigurationDocument& doc_;
    DocumentChange change_;
    bool pushed_ = false;
};

DocumentHistory::DocumentHistory(ConfigurationDocument& doc, QObject* parent)
    : QObject(parent), doc_(doc), stack_(new QUndoStack(this)) {
    stack_->setObjectName("undoStack");
    // Each step keeps two documents of a few kilobytes; a long session stays small.
    stack_->setUndoLimit(kUndoLimit);
}

bool DocumentHistory::change(const QString& text, const std::function<void()>& edit,
                             bool carriesFileName) {
    DocumentChange step;
    step.before = doc_;
    if (doc_.modified == 0) {
        rememberSaved(doc_);
    }
    edit();
    if (sameContent(step.before, doc_)) {
        return false;
    }
    step.text = text.toStdString();
    step.after = doc_;
    step.carriesFileName = carriesFileName;
    stack_->push(new SnapshotCommand(doc_, std::move(step)));
    // A change that leaves it unmodified (a card read) is a saved state of its own.
    noteSaved();
    return true;
}

void DocumentHistory::showIn(QAction* undo, QAction* redo) {
    // Guarded: the menus may go before the history when the window closes.
    const QPointer<QAction> undoItem(undo);
    const QPointer<QAction> redoItem(redo);
    const auto show = [this, undoItem, redoItem] {
        const auto one = [](QAction* a, bool enabled, const QString& what, std::string_view plain,
                            std::string_view named) {
            if (a != nullptr) {
                a->setEnabled(enabled);
                a->setText(enabled && !what.isEmpty() ? fillText(named, {what}) : ui(plain));
            }
        };
        one(undoItem, stack_->canUndo(), stack_->undoText(), texts::kMenuUndo,
            texts::kMenuUndoChange);
        one(redoItem, stack_->canRedo(), stack_->redoText(), texts::kMenuRedo,
            texts::kMenuRedoChange);
    };
    connect(stack_, &QUndoStack::indexChanged, this, show);
    connect(stack_, &QUndoStack::cleanChanged, this, show);
    show();
}

void DocumentHistory::reset() {
    stack_->clear();
    saved_.clear();
    noteSaved();
}

void DocumentHistory::noteSaved() {
    if (doc_.modified != 0) {
        return;
    }
    rememberSaved(doc_);
    if (!stack_->isClean()) {
        stack_->setClean();
    }
}

void DocumentHistory::rememberSaved(const ConfigurationDocument& doc) {
    saved_.insert_or_assign(doc.currentFileName, doc);
}

bool DocumentHistory::isSaved(const ConfigurationDocument& doc) const {
    const auto it = saved_.find(doc.currentFileName);
    return it != saved_.end() && sameContent(it->second, doc);
}

void DocumentHistory::undo() {
    if (stack_->canUndo()) {
        stack_->undo();
        restoredFromStack();
    }
}

void DocumentHistory::redo() {
    if (stack_->canRedo()) {
        stack_->redo();
        restoredFromStack();
    }
}

void DocumentHistory::restoredFromStack() {
    // Unmodified when it is what its file (or the card it came from) holds, which may be
    // at more than one step: before and after a card read, or after edits undone by hand.
    doc_.modified = isSaved(doc_) ? 0 : 1;
    if (doc_.modified == 0 && !stack_->isClean()) {
        stack_->setClean();
    }
    Q_EMIT restored();
}

} // namespace trimbelo::gui
