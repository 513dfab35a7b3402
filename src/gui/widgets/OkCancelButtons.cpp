/*
 * Builds a QDialogButtonBox with the program's own captions instead of Qt's standard buttons. The
 * role given to each button, not its caption, decides whether a click emits accepted or rejected,
 * and so how the dialog ends.
 */
#include "widgets/OkCancelButtons.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace trimbelo::gui {

void addOkCancelButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(dialog);
    auto* ok = buttons->addButton(ui(texts::kOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* cancel = buttons->addButton(ui(texts::kCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName("cancelButton");
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

} // namespace trimbelo::gui
