/*
 * Builds the foot row of an editor and turns clicks into the row's own signals, so a page connects
 * to the row and not to its single buttons. Apply and Cancel are made for every row; the other two
 * are made only when the Buttons flags ask for them. Whether Apply and Cancel can be pressed is
 * decided outside: follow reads it from a model and hands it to setApplyCancelEnabled.
 */
#include "editors/EditorButtonRow.h"

#include "common/Texts.h"
#include "editors/framework/EditorModel.h"
#include "shared/UiText.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace trimbelo::gui {

namespace {
QPushButton* makeButton(std::string_view text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(ui(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog QPushButton is auto-default unless told otherwise, and Enter could then
    // click it.
    b->setAutoDefault(false);
    return b;
}
} // namespace

EditorButtonRow::EditorButtonRow(Buttons buttons, QWidget* parent) : QWidget(parent) {
    setObjectName("editorButtons");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    apply_ = makeButton(texts::kApply, "applyButton", this);
    cancel_ = makeButton(texts::kCancel, "cancelButton", this);
    layout->addWidget(apply_);
    layout->addWidget(cancel_);
    // The stretch keeps Apply and Cancel at the left and pushes the optional buttons to the right
    // edge.
    layout->addStretch(1);
    // Without its flag a button's pointer stays null, which callers of advanced() and audition()
    // have to check.
    if (buttons.advanced) {
        advanced_ = makeButton(texts::kAdvancedProperties, "advancedButton", this);
        layout->addWidget(advanced_);
        connect(advanced_, &QPushButton::clicked, this, &EditorButtonRow::advancedClicked);
    }
    if (buttons.audition) {
        audition_ = makeButton(texts::kAuditionButton, "auditionButton", this);
        layout->addWidget(audition_);
        connect(audition_, &QPushButton::clicked, this, &EditorButtonRow::auditionClicked);
    }
    connect(apply_, &QPushButton::clicked, this, &EditorButtonRow::applyClicked);
    connect(cancel_, &QPushButton::clicked, this, &EditorButtonRow::cancelClicked);
}

void EditorButtonRow::setApplyCancelEnabled(bool apply, bool cancel) {
    apply_->setEnabled(apply);
    cancel_->setEnabled(cancel);
}

void EditorButtonRow::follow(const EditorModel& model) {
    setApplyCancelEnabled(model.applyEnabled(), model.cancelEnabled());
}

} // namespace trimbelo::gui
