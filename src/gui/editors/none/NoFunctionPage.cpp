/*
 * Shows a fixed text with Apply and Cancel, for a socket that is to have no function. There are no
 * settings to edit, so the model only decides which of the two buttons is enabled. Apply goes
 * through the base class, while Cancel is handled here step by step.
 */
#include "editors/none/NoFunctionPage.h"

#include "common/Texts.h"
#include "editors/none/NoFunctionModel.h"
#include "shared/UiText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

// The page makes its own model, so the caller passes none. prompter is kept by reference and must
// outlive the page.
NoFunctionPage::NoFunctionPage(Prompter& prompter, QWidget* parent)
    : EditorPage(EditorKind::None, std::make_unique<NoFunctionModel>(), parent),
      prompter_(prompter) {
    setObjectName("noFunctionEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kNoConfigurationCaption), this);
    box->setObjectName("noFunctionBox");
    outer->addWidget(box);

    auto* layout = new QVBoxLayout(box);
    auto* text = new QLabel(ui(texts::kNoConfigurationSelected), box);
    text->setObjectName("noFunctionText");
    text->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep the text in the middle and the buttons at the bottom
    // edge.
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    apply_ = new QPushButton(ui(texts::kApply), box);
    apply_->setObjectName("applyButton");
    cancel_ = new QPushButton(ui(texts::kCancel), box);
    cancel_->setObjectName("cancelButton");
    buttons->addWidget(apply_);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(apply_, &QPushButton::clicked, this, &NoFunctionPage::apply);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // The model is reset and the buttons updated before the signal goes out, so receivers find
        // the page already settled.
        model()->cancel();
        updateControls();
        Q_EMIT cancelled(kind());
    });
    updateControls();
}

void NoFunctionPage::apply() {
    applyToSocket(prompter_);
}

void NoFunctionPage::updateControls() {
    apply_->setEnabled(model()->applyEnabled());
    cancel_->setEnabled(model()->cancelEnabled());
}

} // namespace trimbelo::gui
