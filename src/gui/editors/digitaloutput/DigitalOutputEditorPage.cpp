/*
 * Builds the panel that edits a digital output and joins its controls to the model. A user action
 * goes to the model first, then updateControls() shows the channels and the filter as the model
 * now holds them, so the widgets keep no settings of their own. The keyboard works in two steps:
 * the press sets the note, and the release ends the press in the model and repaints the keys.
 * EditorRefresh() is the smaller update, for the button row alone.
 */
#include "editors/digitaloutput/DigitalOutputEditorPage.h"

#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "keyboard/PianoKeyboard.h"
#include "shared/UiText.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/KeyboardFrame.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

DigitalOutputEditorPage::DigitalOutputEditorPage(std::unique_ptr<EditorModel> model,
                                                 Prompter& prompter, QWidget* parent)
    : EditorPage(EditorKind::DigitalOutput, std::move(model), parent), prompter_(prompter) {
    setObjectName("digitalOutputEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kDigitalOutputCaption), this);
    box->setObjectName("digitalOutputBox");
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);

    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::DigitalOutput;
    // The fill is asked of the model by note each time, so a repaint is enough to show a new
    // trigger note.
    config.keyFill = [this](int note) { return digitalOutput().keyFill(note); };
    // Only the press counts: a double click is no second press.
    config.doubleClickAsPress = false;
    config.editorRefreshOnKeyEvents = true;
    auto* frame = new KeyboardFrame(std::move(config), box);
    keyboard_ = frame->keyboard();
    layout->addWidget(frame);

    channels_ = new ChannelButtonRow(box);
    layout->addWidget(channels_);
    filter_ = new QCheckBox(ui(texts::kFilterTriggerNote), box);
    filter_->setObjectName("filterTriggerNote");
    layout->addWidget(filter_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    buttons_ = new EditorButtonRow({false, false}, box);
    layout->addWidget(buttons_);

    connect(keyboard_, &PianoKeyboard::leftPressed, this,
            [this](int note) { digitalOutput().pressKey(note); });
    connect(keyboard_, &PianoKeyboard::leftReleased, this, [this](int) {
        digitalOutput().releaseKey();
        keyboard_->postKeyboardRefresh();
    });
    // Queued, so the slot runs from the event loop after the key handler has returned, and the
    // buttons see the model as the press or release left it.
    connect(keyboard_, &PianoKeyboard::EditorRefresh, this, &DigitalOutputEditorPage::EditorRefresh,
            Qt::QueuedConnection);
    connect(channels_, &ChannelButtonRow::buttonPressed, this, [this](int n) {
        digitalOutput().pressChannel(n);
        updateControls();
    });
    // clicked comes from the user alone. setChecked() in updateControls() does not emit it, so the
    // redraw cannot call back into setFilter().
    connect(filter_, &QCheckBox::clicked, this, [this](bool on) {
        digitalOutput().setFilter(on);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    // Last in the constructor, because it uses every control made above.
    updateControls();
}

DigitalOutputEditorModel& DigitalOutputEditorPage::digitalOutput() const {
    // The cast is unchecked: the constructor must be given a DigitalOutputEditorModel.
    return static_cast<DigitalOutputEditorModel&>(*model());
}

void DigitalOutputEditorPage::updateControls() {
    const DigitalOutputEditorModel& m = digitalOutput();
    channels_->show(m.channels());
    filter_->setChecked(m.filter());
    EditorRefresh();
    keyboard_->postKeyboardRefresh();
}

void DigitalOutputEditorPage::EditorRefresh() {
    buttons_->follow(digitalOutput());
}

} // namespace trimbelo::gui
