#pragma once

#include "functions/SocketFunctionRecord.h"

#include <QStackedWidget>

#include <string>
#include <vector>

namespace trimbelo::gui {

class EditorPage;

// The editor panel below the socket buttons: one editor page per function kind, in the
// order of the function list, of which only the current socket's is shown.
class EditorPanel : public QStackedWidget {
    Q_OBJECT
public:
    explicit EditorPanel(QWidget* parent);

    // The kinds in list order.
    const std::vector<EditorKind>& kinds() const { return kinds_; }
    EditorPage* page(EditorKind kind) const;

    // Every editor's Hide (in list order).
    void hideAllEditors();
    // Hide all, Load(socket, record) on the kind's editor, Show.
    void showEditor(EditorKind kind, int socket, SocketSlot& workingRecord);
    // Load and Describe without showing (after a card read).
    std::string loadAndDescribe(EditorKind kind, int socket, SocketSlot& workingRecord);

Q_SIGNALS:
    void applied(trimbelo::EditorKind kind);
    void cancelled(trimbelo::EditorKind kind);

private:
    std::vector<EditorKind> kinds_;
    std::vector<EditorPage*> pages_;
    QWidget* blank_;
};

} // namespace trimbelo::gui
