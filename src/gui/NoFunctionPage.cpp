#include "NoFunctionPage.h"

#include "UiText.h"
#include "common/Texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

NoFunctionPage::NoFunctionPage(QWidget* parent) : EditorPage(EditorKind::None, parent) {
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
    connect(cancel_, &QPushButton::clicked, this, [this] { Q_EMIT cancelled(kind()); });
    updateControls();
}

void NoFunctionPage::load(int, SocketSlot& workingRecord) {
    record_ = &workingRecord;
    // Apply has something to do only when the socket has a function to take away.
    changeable_ = workingRecord[kCodeOffset] != kCodeEmpty;
    updateControls();
}

std::string NoFunctionPage::describe() const {
    return std::string(texts::kNoConfigurationSet);
}

void NoFunctionPage::apply() {
    if (record_ == nullptr) {
        return;
    }
    (*record_)[kCodeOffset] = 0;
    (*record_)[kLengthOffset] = 0;
    changeable_ = false;
    updateControls();
    Q_EMIT applied(kind());
}

void NoFunctionPage::updateControls() {
    apply_->setEnabled(changeable_);
    cancel_->setEnabled(changeable_);
}

} // namespace trimbelo::gui
