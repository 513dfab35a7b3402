#pragma once

#include "document/ConfigurationDocument.h"
#include "editors/SecondaryDialogs.h"
#include "editors/framework/EditorModel.h"

#include <QWidget>

#include <memory>

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

class EditorButtonRow;

// One editor in the main window's editor panel: the GUI side of a socket editor over its
// model. Load shows a socket's working record; "Apply" builds the record (the model may
// refuse with its message) and emits applied(), "Cancel" emits cancelled(). The document
// side of both is the framework's (frameworkCallback), run by the main window.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    EditorPage(EditorKind kind, std::unique_ptr<EditorModel> model, QWidget* parent);
    ~EditorPage() override;

    EditorKind kind() const { return kind_; }
    // Nothing for a kind whose model is not there yet.
    EditorModel* model() const { return model_.get(); }

    // Load(socket, working record).
    LoadOutcome load(int socket, SocketSlot& workingRecord, const ConfigurationDocument& doc);
    // Hide: the page's secondary dialogs (advanced, audition) are asked to close.
    virtual void hideEditor() { dialogs_.closeQueued(); }
    // Describe into a socket description; an editor without model writes nothing.
    void describe(DescriptionText& text) const;

public Q_SLOTS:
    // Apply and Cancel (and what else follows the model's changed state) from the model.
    virtual void EditorRefresh() {}

Q_SIGNALS:
    void applied(trimbelo::EditorKind kind);
    void cancelled(trimbelo::EditorKind kind);

protected:
    // Every control's state from the model.
    virtual void updateControls() {}
    // "Apply": the model checks and builds the record (a refusal shows its message), then
    // the controls follow it and applied() lets the framework store it.
    void applyToSocket(Prompter& prompter);
    // "Cancel": the model drops its edits and cancelled() lets the framework reload the
    // socket's stored record.
    void cancelEdits();
    // The foot row's Apply and Cancel do the two above.
    void connectApplyCancel(EditorButtonRow* buttons, Prompter& prompter);
    // EditorRefresh once the events now queued have been handled.
    void postEditorRefresh();

    // The advanced and audition dialogs while they are open.
    SecondaryDialogs dialogs_;

private:
    EditorKind kind_;
    std::unique_ptr<EditorModel> model_;
};

} // namespace trimbelo::gui
