#pragma once

#include "dialogs/AuditionDialog.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <span>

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

} // namespace trimbelo::gui
