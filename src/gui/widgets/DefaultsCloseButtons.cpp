/*
 * Lays out a dialog's bottom row and wires the close button, while the returned button does
 * nothing until it is connected to a handler.
 */
#include "widgets/DefaultsCloseButtons.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace trimbelo::gui {

QPushButton* addDefaultsCloseButtons(QDialog* dialog, QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(ui(texts::kDefaultsButton), dialog);
    defaults->setObjectName("defaultsButton");
    // Push buttons in a QDialog are auto-default, so this one would take over the Enter key on
    // getting the focus; Close has to keep it.
    defaults->setAutoDefault(false);
    auto* close = new QPushButton(ui(texts::kCloseButton), dialog);
    close->setObjectName("closeButton");
    close->setDefault(true);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return defaults;
}

} // namespace trimbelo::gui
