#pragma once

#include "document/ConfigurationDocument.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QUndoStack;

namespace trimbelo::gui {

// The undo history of the one configuration document. Every change to it goes through
// change(), which keeps the document before and after; undo and redo put them back. The
// document's `modified` follows the history's clean state, so undoing back to what was
// saved clears it.
class DocumentHistory : public QObject {
    Q_OBJECT
public:
    DocumentHistory(ConfigurationDocument& doc, QObject* parent);

    QUndoStack& stack() const { return *stack_; }

    // The Edit menu's items follow the history: "&Undo Apply ..." or plain "&Undo",
    // greyed when there is nothing to undo (and the same for Redo).
    void showIn(QAction* undo, QAction* redo);

    // Runs edit on the document; when it changed the configuration, the change becomes
    // one undo step named `text`. carriesFileName: undoing also brings back the file name
    // (a card read). True when something changed.
    bool change(const QString& text, const std::function<void()>& edit,
                bool carriesFileName = false);

    // A configuration that replaces the old one outright (New, Open): nothing to undo.
    void reset();
    // The document is as saved (after a save, or a change that left it unmodified).
    void noteSaved();

    void undo();
    void redo();

Q_SIGNALS:
    // Undo or redo put another configuration in the document: every view reloads.
    void restored();

private:
    void restoredFromStack();

    ConfigurationDocument& doc_;
    QUndoStack* stack_;
};

} // namespace trimbelo::gui
