#pragma once

#include "dialogs/AuditionDialog.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <span>

namespace trimbelo {
class EditorModel;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

// The advanced and audition dialogs a page runs, held while they are open, so that
// hiding the page can ask them to close.
struct SecondaryDialogs {
    QPointer<QDialog> advanced;
    QPointer<QDialog> audition;

    // Each open one is asked to close; it does when it next handles its events.
    void closeQueued() const;
};

// A page's keyboard sounds on the audition output, when there is one; what the output
// makes of the bytes is not the keyboard's concern.
void sendAudition(const AuditionContext& context, std::span<const std::uint8_t> bytes);

// Runs a page's advanced dialog modally, held in dialogs.advanced while it is open; true
// when it was closed with "Close".
bool runAdvancedDialog(const AuditionContext& context, QDialog& dialog, SecondaryDialogs& dialogs);

// "Audition": the model builds its record into the working record (a refusal shows its
// message), which the audition dialog then plays, held in dialogs.audition while open.
void auditionWorkingRecord(EditorModel& model, Prompter& prompter, const AuditionContext& context,
                           const SocketSlot& workingRecord, const UserSequenceBlock* block,
                           QWidget* parent, SecondaryDialogs& dialogs);

} // namespace trimbelo::gui
