#pragma once

#include "functions/SocketFunctionRecord.h"

#include <QWidget>

#include <string>

namespace trimbelo::gui {

// One editor's dialog in the main window's editor panel: the GUI side of a socket editor.
// load() shows a socket's working record; Apply builds the record into it and emits
// applied(), Cancel emits cancelled().
class EditorPage : public QWidget {
    Q_OBJECT
public:
    EditorPage(EditorKind kind, QWidget* parent);

    EditorKind kind() const { return kind_; }

    // Load(socket, working record): keeps both; the record is written only on Apply.
    virtual void load(int socket, SocketSlot& workingRecord) = 0;
    // Hide: secondary dialogs (advanced, audition) are closed first.
    virtual void hideEditor() {}
    // Describe: the one-line description of the state last loaded or applied (at most
    // 99 characters); "" for a kind that cannot describe yet.
    virtual std::string describe() const = 0;

Q_SIGNALS:
    void applied(trimbelo::EditorKind kind);
    void cancelled(trimbelo::EditorKind kind);

private:
    EditorKind kind_;
};

} // namespace trimbelo::gui
