#include "editors/SecondaryDialogs.h"

#include "audition/MidiSink.h"

namespace trimbelo::gui {

void SecondaryDialogs::closeQueued() const {
    for (const QPointer<QDialog>& d : {advanced, audition}) {
        if (d) {
            QMetaObject::invokeMethod(d.data(), &QDialog::reject, Qt::QueuedConnection);
        }
    }
}

void sendAudition(const AuditionContext& context, std::span<const std::uint8_t> bytes) {
    if (context.sink != nullptr && !bytes.empty()) {
        context.sink->send(bytes);
    }
}

} // namespace trimbelo::gui
