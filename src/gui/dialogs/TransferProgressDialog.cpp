#include "dialogs/TransferProgressDialog.h"

#include "common/Texts.h"
#include "shared/UiText.h"

namespace trimbelo::gui {

TransferProgressDialog::TransferProgressDialog(QWidget* parent) : QProgressDialog(parent) {
    setObjectName("cardProgress");
    setWindowTitle(ui(texts::kAppTitle));
    setCancelButton(nullptr);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(0);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumWidth(340);
}

void TransferProgressDialog::showBlock(int block, int blocks, bool writing) {
    setRange(0, blocks);
    setValue(block);
    setLabelText(fillText(writing ? texts::kTransferWriting : texts::kTransferReading,
                          {QString::number(block), QString::number(blocks)}));
}

} // namespace trimbelo::gui
