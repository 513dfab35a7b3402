/*
 * Runs a page's modal dialogs and keeps a guarded pointer to each, so that closeQueued can reach
 * one while its modal loop is running.
 */
#include "editors/SecondaryDialogs.h"

#include "audition/MidiSink.h"
#include "editors/framework/EditorModel.h"

namespace trimbelo::gui {

void SecondaryDialogs::closeQueued() const {
    for (const QPointer<QDialog>& d : {advanced, audition}) {
        // A QPointer turns null when its dialog is destroyed, so a dialog that is gone is skipped.
        if (d) {
            QMetaObject::invokeMethod(d.data(), &QDialog::reject, Qt::QueuedConnection);
        }
    }
}

void sendAudition(const AuditionContext& context, std::span<const std::uint8_t> bytes) {
    // With no sink or no bytes nothing is sent, so key handlers need no check of their own.
    if (context.sink != nullptr && !bytes.empty()) {
        context.sink->send(bytes);
    }
}

bool runAdvancedDialog(const AuditionContext& context, QDialog& dialog, SecondaryDialogs& dialogs) {
    // Set before the modal loop starts, because the page can be hidden during it.
    dialogs.advanced = &dialog;
    const int result = runModal(context, dialog);
    dialogs.advanced = nullptr;
    return result == QDialog::Accepted;
}

void auditionWorkingRecord(EditorModel& model, Prompter& prompter, const AuditionContext& context,
                           const SocketSlot& workingRecord, const UserSequenceBlock* block,
                           QWidget* parent, SecondaryDialogs& dialogs) {
    // After a refused build the working record need not match the edits, so it is not played.
    if (!isSuccess(model.buildRecord(prompter))) {
        return;
    }
    auditionRecord(context, workingRecord, block, parent, dialogs.audition);
}

} // namespace trimbelo::gui
