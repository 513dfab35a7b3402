#include "editors/scale/ScaleEditorPage.h"

#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/scale/PredefinedScaleGroup.h"
#include "editors/scale/ScaleAdvancedDialog.h"
#include "keyboard/PianoKeyboard.h"
#include "shared/UiText.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/KeyboardFrame.h"
#include "widgets/VelocityGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

ScaleEditorPage::ScaleEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter,
                                 const AuditionContext& audition, const SocketSlot& workingRecord,
                                 QWidget* parent)
    : EditorPage(EditorKind::Scale, std::move(model), parent), prompter_(prompter),
      audition_(audition), workingRecord_(workingRecord) {
    setObjectName("scaleEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kScaleCaption), this);
    box->setObjectName("scaleBox");
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::Scale;
    config.keyFill = [this](int note) { return scale().keyFill(note); };
    // A press starts a range drag instead of holding the key down.
    config.pressShowsKey = false;
    // A screen reader's press has no drag: it ends the range on the key.
    config.pressAction = [this](int note) {
        scale().endRangeAt(note);
        keyboard_->KeyboardRefresh();
        postEditorRefresh();
    };
    frame_ = new KeyboardFrame(std::move(config), box);
    keyboard_ = frame_->keyboard();
    layout->addWidget(frame_, 0, 0);
    predefined_ = new PredefinedScaleGroup(box);
    layout->addWidget(predefined_, 0, 1);

    channels_ = new ChannelButtonRow(box);
    layout->addWidget(channels_, 1, 0, 1, 2);
    velocity_ = new VelocityGroup(box);
    layout->addWidget(velocity_, 2, 0, 1, 2);
    buttons_ = new EditorButtonRow({}, box);
    layout->addWidget(buttons_, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    connectRangeDrag();
    connect(channels_, &ChannelButtonRow::buttonPressed, this, [this](int n) {
        scale().pressChannel(n);
        updateControls();
    });
    connect(predefined_, &PredefinedScaleGroup::chosen, this, [this](int s, int k) {
        scale().selectScale(s, k);
        updateControls();
    });
    connect(velocity_, &VelocityGroup::moved, this, [this](int v) {
        scale().moveVelocity(v);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    connect(buttons_, &EditorButtonRow::advancedClicked, this, &ScaleEditorPage::openAdvanced);
    connect(buttons_, &EditorButtonRow::auditionClicked, this, &ScaleEditorPage::audition);
    updateControls();
}

// Wires the drag as a sequence: a press opens it, entering keys or leaving the keyboard moves its
// end, and the release closes it. The model holds the drag state between these signals.
void ScaleEditorPage::connectRangeDrag() {
    connect(keyboard_, &PianoKeyboard::leftPressed, this, [this](int note) {
        scale().beginRangeDrag(note);
        keyboard_->KeyboardRefresh();
    });
    // The other end follows the pointer, and the keys show it at once.
    connect(keyboard_, &PianoKeyboard::pointerEnteredKey, this, [this](int note) {
        // A false result means there is nothing new to show, so the repaint is skipped.
        if (scale().dragOntoKey(note)) {
            keyboard_->KeyboardRefresh();
        }
    });
    // Past either side of the frame the keys scroll one white key towards the pointer.
    connect(keyboard_, &PianoKeyboard::pointerMovedOutside, this, [this](const QPoint& at) {
        // The model judges the pointer against the frame, so the global position is mapped first:
        // 10 pixels left of a 600 pixel frame gives x = -10. Just the sign of the step counts
        // below; its size does not scroll further.
        const int step = scale().dragOutsideKeys(frame_->mapFromGlobal(at).x(), frame_->width());
        if (step > 0) {
            keyboard_->lineRight();
        } else if (step < 0) {
            keyboard_->lineLeft();
        }
        if (step != 0) {
            keyboard_->KeyboardRefresh();
        }
    });
    // The released key is ignored, because the drag may end over another key or outside the
    // keyboard.
    connect(keyboard_, &PianoKeyboard::leftReleased, this, [this](int) {
        scale().endRangeDrag();
        postEditorRefresh();
    });
}

// The cast is unchecked, so the model given to the constructor must be a ScaleEditorModel although
// its parameter type accepts any EditorModel.
ScaleEditorModel& ScaleEditorPage::scale() const {
    return static_cast<ScaleEditorModel&>(*model());
}

void ScaleEditorPage::updateControls() {
    const ScaleEditorModel& m = scale();
    predefined_->show(m.keyEntry(), m.scale(), m.keyListEnabled());
    channels_->show(m.channels());
    velocity_->show(m.velocity(), fromUtf8(m.velocityText()), m.velocityEnabled());
    EditorRefresh();
    keyboard_->postKeyboardRefresh();
}

void ScaleEditorPage::EditorRefresh() {
    buttons_->follow(scale());
}

void ScaleEditorPage::openAdvanced() {
    ScaleAdvancedDialog dialog(scale().openAdvanced(), this);
    // The result is not used, unlike on the user sequence page, since there is no copy to take
    // over or drop. advancedClosed() has to come before updateControls() so that the button row
    // sees the changed state.
    runAdvancedDialog(audition_, dialog, dialogs_);
    // However it ended, its changes stand, and the editor counts as changed.
    scale().advancedClosed();
    updateControls();
}

void ScaleEditorPage::audition() {
    auditionWorkingRecord(scale(), prompter_, audition_, workingRecord_, nullptr, this, dialogs_);
}

} // namespace trimbelo::gui
