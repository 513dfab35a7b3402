#include "mainwindow/DocumentHistory.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QAction>

namespace trimbelo::gui {

DocumentHistory::DocumentHistory(ConfigurationDocument& doc, QObject* parent)
    : QObject(parent), history_(doc) {}

bool DocumentHistory::change(const QString& text, const std::function<void()>& edit,
                             bool carriesFileName) {
    const bool changed = history_.change(text.toStdString(), edit, carriesFileName);
    showMenuItems();
    return changed;
}

void DocumentHistory::showIn(QAction* undo, QAction* redo) {
    undoItem_ = undo;
    redoItem_ = redo;
    showMenuItems();
}

void DocumentHistory::showMenuItems() const {
    const auto one = [](QAction* a, bool enabled, const std::string& what, std::string_view plain,
                        std::string_view named) {
        if (a != nullptr) {
            a->setEnabled(enabled);
            a->setText(enabled && !what.empty() ? fillText(named, {fromUtf8(what)}) : ui(plain));
        }
    };
    one(undoItem_, history_.canUndo(), history_.undoText(), texts::kMenuUndo,
        texts::kMenuUndoChange);
    one(redoItem_, history_.canRedo(), history_.redoText(), texts::kMenuRedo,
        texts::kMenuRedoChange);
}

void DocumentHistory::reset() {
    history_.reset();
    showMenuItems();
}

void DocumentHistory::undo() {
    if (history_.undo()) {
        showMenuItems();
        Q_EMIT restored();
    }
}

void DocumentHistory::redo() {
    if (history_.redo()) {
        showMenuItems();
        Q_EMIT restored();
    }
}

} // namespace trimbelo::gui
