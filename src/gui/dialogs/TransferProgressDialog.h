#pragma once

#include <QProgressDialog>

namespace trimbelo::gui {

// "Writing block n of m" / "Reading block n of m" while a card transfer runs; it cannot
// be cancelled, since a transfer cut short would leave the card half written.
class TransferProgressDialog : public QProgressDialog {
    Q_OBJECT
public:
    explicit TransferProgressDialog(QWidget* parent);

    void showBlock(int block, int blocks, bool writing);
};

} // namespace trimbelo::gui
