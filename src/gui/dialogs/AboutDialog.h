#pragma once

#include "device/Protocol.h"

#include <QDialog>
#include <QFuture>

#include <optional>

class QLabel;

namespace trimbelo::gui {

// The About box: the program's version and what the box reports of its firmware and
// card. The box is asked while the dialog is up; its two fields stay empty until the
// answer, or nothing when the box did not answer, is there.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    using StatusAnswer = std::optional<StatusRecord>;

    AboutDialog(QWidget* parent, bool debugInfo);

    // Fills the firmware and card size fields when answer is there.
    void showStatusWhenAnswered(const QFuture<StatusAnswer>& answer);
    // Fills the two fields ("-" for no answer).
    void showStatus(const StatusAnswer& status);
    bool statusShown() const { return statusShown_; }

Q_SIGNALS:
    void statusArrived();

private:
    QLabel* firmware_;
    QLabel* cardSize_;
    bool statusShown_ = false;
};

// The version text: the build's version, "Not available" without one, with
// "   (DEBUG Enabled)" after it when started with -debuginfo.
QString aboutVersionText(const QString& buildVersion, bool debugInfo);
// The firmware and card size texts for a status reply, "-" for none.
QString firmwareText(const std::optional<StatusRecord>& status);
QString aboutCardSizeText(const std::optional<StatusRecord>& status);

} // namespace trimbelo::gui
