#pragma once

#include "common/ResultCodes.h"
#include "device/CardTransfer.h"

#include <QFuture>
#include <QProgressDialog>

namespace trimbelo::gui {

// "Writing block n of m" / "Reading block n of m" / "Verifying block n of m" while a card transfer
// runs; it cannot be cancelled, since a transfer cut short would leave the card half written.
class TransferProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit TransferProgressDialog(QWidget* parent);

    // The text and the bar from the one count.
    void showBlock(int block, int blocks, TransferPhase phase);
    // Shows the dialog until transfer has ended (it takes the window's input meanwhile)
    // and gives its result; the dialog is closed when this returns.
    Result runUntilDone(const QFuture<Result>& transfer);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool running_ = false;
};

} // namespace trimbelo::gui
