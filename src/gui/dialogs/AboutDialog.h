#pragma once

#include "device/Protocol.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;

namespace trimbelo::gui {

// The About box: the program's version and what the box reports of its firmware and
// card. queryStatus asks the box (nothing when it does not answer).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    using StatusQuery = std::function<std::optional<StatusRecord>()>;

    AboutDialog(QWidget* parent, bool debugInfo, StatusQuery queryStatus);

    // Asks the box and fills the firmware and card size fields.
    void refreshStatus();

private:
    StatusQuery queryStatus_;
    QLabel* firmware_;
    QLabel* cardSize_;
};

// The version text: the build's version, "Not available" without one, with
// "   (DEBUG Enabled)" after it when started with -debuginfo.
QString aboutVersionText(const QString& buildVersion, bool debugInfo);
// The firmware and card size texts for a status reply, "-" for none.
QString firmwareText(const std::optional<StatusRecord>& status);
QString aboutCardSizeText(const std::optional<StatusRecord>& status);

} // namespace trimbelo::gui
