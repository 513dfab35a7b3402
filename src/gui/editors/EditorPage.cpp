/*
 * Carries load, apply and cancel from the page to its model, brings the controls up to date
 * afterwards, and reports apply and cancel by signal. The model may be null: load then answers
 * Loaded, cancel still emits its signal, and apply does nothing.
 */
#include "editors/EditorPage.h"

#include "editors/EditorButtonRow.h"

namespace trimbelo::gui {

EditorPage::EditorPage(EditorKind kind, std::unique_ptr<EditorModel> model, QWidget* parent)
    : QWidget(parent), kind_(kind), model_(std::move(model)) {}

EditorPage::~EditorPage() = default;

LoadOutcome EditorPage::load(int socket, SocketSlot& workingRecord,
                             const ConfigurationDocument& doc) {
    LoadOutcome outcome = LoadOutcome::Loaded;
    if (model_) {
        outcome = model_->Load(socket, workingRecord, doc);
    }
    updateControls();
    return outcome;
}

void EditorPage::applyToSocket(Prompter& prompter) {
    // A refusal returns before applied() is emitted, so nothing gets stored and the controls are
    // not refreshed.
    if (!model_ || !isSuccess(model_->apply(prompter))) {
        return;
    }
    updateControls();
    Q_EMIT applied(kind_);
}

void EditorPage::cancelEdits() {
    if (model_) {
        model_->cancel();
    }
    updateControls();
    Q_EMIT cancelled(kind_);
}

void EditorPage::connectApplyCancel(EditorButtonRow* buttons, Prompter& prompter) {
    // The lambda keeps a reference to prompter, which must therefore outlive this connection.
    connect(buttons, &EditorButtonRow::applyClicked, this,
            [this, &prompter] { applyToSocket(prompter); });
    connect(buttons, &EditorButtonRow::cancelClicked, this, &EditorPage::cancelEdits);
}

void EditorPage::postEditorRefresh() {
    // Queued even within one thread, so the calling handler finishes first; the call is virtual
    // and reaches the page's override.
    QMetaObject::invokeMethod(this, &EditorPage::EditorRefresh, Qt::QueuedConnection);
}

void EditorPage::describe(DescriptionText& text) const {
    if (model_) {
        model_->Describe(text);
    }
}

} // namespace trimbelo::gui
