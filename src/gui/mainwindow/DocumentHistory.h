#pragma once

#include "document/ConfigurationDocument.h"
#include "history/UndoHistory.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;

namespace trimbelo::gui {

// The undo history of the one configuration document (the core's UndoHistory) with the
// Edit menu's items and a signal when undo or redo put another configuration in.
class DocumentHistory : public QObject {
    Q_OBJECT
public:
    DocumentHistory(ConfigurationDocument& doc, QObject* parent);

    // Steps kept, those that can be redone among them.
    std::size_t count() const { return history_.count(); }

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
    void noteSaved() { history_.noteSaved(); }

    void undo();
    void redo();

Q_SIGNALS:
    // Undo or redo put another configuration in the document: every view reloads.
    void restored();

private:
    void showMenuItems() const;

    UndoHistory history_;
    // Guarded: the menus may go before the history when the window closes.
    QPointer<QAction> undoItem_;
    QPointer<QAction> redoItem_;
};

} // namespace trimbelo::gui
