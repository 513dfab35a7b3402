#pragma once

#include "document/ConfigurationDocument.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <string>

class QAction;
class QUndoStack;

namespace trimbelo::gui {

// The undo history of the one configuration document. Every change to it goes through
// change(), which keeps the document before and after; undo and redo put them back. The
// history remembers what each name's file (or the card, for "From Memory Card") last
// held, so undoing or redoing back to exactly that clears the document's `modified`.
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
    void rememberSaved(const ConfigurationDocument& doc);
    bool isSaved(const ConfigurationDocument& doc) const;

    ConfigurationDocument& doc_;
    QUndoStack* stack_;
    // The saved state of each name the history's steps have had.
    std::map<std::string, ConfigurationDocument> saved_;
};

} // namespace trimbelo::gui
