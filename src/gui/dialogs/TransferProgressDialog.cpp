#include "dialogs/TransferProgressDialog.h"

#include "common/Texts.h"
#include "help/HelpTopics.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFutureWatcher>

namespace trimbelo::gui {

TransferProgressDialog::TransferProgressDialog(QWidget* parent) : QProgressDialog(parent) {
    setObjectName("cardProgress");
    setWindowTitle(ui(texts::kAppTitle));
    setHelpTopic(this, QString::fromLatin1(help::kProgramming));
    setCancelButton(nullptr);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumWidth(340);
}

void TransferProgressDialog::showBlock(int block, int blocks, TransferPhase phase) {
    // The text goes first: setValue of a modal progress dialog handles pending events,
    // among them later counts, and nothing may be set from this count after they ran.
    setLabelText(fillText(transferProgressPattern(phase),
                          {QString::number(block), QString::number(blocks)}));
    setRange(0, blocks);
    setValue(block);
}

Result TransferProgressDialog::runUntilDone(const QFuture<Result>& transfer) {
    QFutureWatcher<Result> watcher;
    connect(&watcher, &QFutureWatcher<Result>::finished, this, [this] {
        // Counts the transfer posted before it ended are shown before the dialog closes.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        running_ = false;
        done(QDialog::Accepted);
    });
    running_ = true;
    watcher.setFuture(transfer);
    exec();
    running_ = false;
    return transfer.result();
}

void TransferProgressDialog::reject() {
    // Escape must not end the wait while the transfer still runs.
    if (!running_) {
        QProgressDialog::reject();
    }
}

void TransferProgressDialog::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QProgressDialog::closeEvent(event);
}

} // namespace trimbelo::gui
