/*
 * Edits a drum sound and its velocity, with a keyboard and a list as two ways to choose the same
 * sound. Both lead to selectSound(), which changes the model, sends the sound to be heard and then
 * redraws, and that redraw keeps the list and the keyboard in step. The advanced dialog and the
 * audition work on the same model, and runs of either share dialogs_.
 */
#include "editors/drum/DrumEditorPage.h"

#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/drum/DrumAdvancedDialog.h"
#include "editors/drum/DrumModel.h"
#include "keyboard/PianoKeyboard.h"
#include "shared/UiText.h"
#include "widgets/KeyboardFrame.h"
#include "widgets/VelocityGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

// prompter and workingRecord are kept as references and must outlive the page; audition is copied
// into it.
DrumEditorPage::DrumEditorPage(std::unique_ptr<EditorModel> model, const NameList& percussion,
                               Prompter& prompter, const AuditionContext& audition,
                               const SocketSlot& workingRecord, QWidget* parent)
    : EditorPage(EditorKind::Drum, std::move(model), parent), prompter_(prompter),
      audition_(audition), workingRecord_(workingRecord) {
    setObjectName("drumEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kDrumCaption), this);
    box->setObjectName("drumBox");
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::Drum;
    config.keyFill = [this](int note) { return drum().keyFill(note); };
    auto* frame = new KeyboardFrame(std::move(config), box);
    keyboard_ = frame->keyboard();
    layout->addWidget(frame, 0, 0);

    soundList_ = new QComboBox(box);
    soundList_->setObjectName("drumSoundList");
    soundList_->setAccessibleName(tr("Drum sound"));
    // Entries keep the order of the names, because the row index itself is passed on as the sound
    // number. Sorting the list or putting an entry in front would select the wrong sounds.
    for (int i = 0; i < percussion.count; ++i) {
        soundList_->addItem(fromUtf8(percussion.name(i)));
    }
    layout->addWidget(soundList_, 0, 1, Qt::AlignTop);
    velocity_ = new VelocityGroup(box);
    layout->addWidget(velocity_, 1, 0, 1, 2);
    buttons_ = new EditorButtonRow({}, box);
    layout->addWidget(buttons_, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(0, 1);

    // The key counts when it is let go; the list follows it.
    connect(keyboard_, &PianoKeyboard::leftReleased, this, &DrumEditorPage::selectSound);
    // activated reports a user's choice, even of the entry already shown, so picking the same
    // sound again runs selectSound() again.
    connect(soundList_, &QComboBox::activated, this, &DrumEditorPage::selectSound);
    connect(velocity_, &VelocityGroup::moved, this, [this](int v) {
        drum().moveVelocity(v);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    connect(buttons_, &EditorButtonRow::advancedClicked, this, &DrumEditorPage::openAdvanced);
    connect(buttons_, &EditorButtonRow::auditionClicked, this, &DrumEditorPage::audition);
    updateControls();
}

DrumModel& DrumEditorPage::drum() const {
    return static_cast<DrumModel&>(*model());
}

// Takes a released key's note and a list row as the same number: letting go of key 38 and picking
// row 38 both arrive here as 38. The model is changed before its messages are sent.
void DrumEditorPage::selectSound(int sound) {
    // A note-on alone: a drum sound ends by itself.
    sendAudition(audition_, drum().selectSound(sound));
    updateControls();
}

void DrumEditorPage::updateControls() {
    const DrumModel& m = drum();
    {
        // Setting the index from code is no choice by the user, so the list's signals are held
        // back while it changes.
        const QSignalBlocker block(soundList_);
        // When the model has no selection for the list, -1 leaves the box without a current entry.
        soundList_->setCurrentIndex(m.soundListSelection().value_or(-1));
    }
    velocity_->show(m.velocity());
    EditorRefresh();
    keyboard_->postKeyboardRefresh();
}

void DrumEditorPage::EditorRefresh() {
    buttons_->follow(drum());
}

void DrumEditorPage::openAdvanced() {
    // The result of the run is not needed: the dialog writes into the drum record as the user
    // works, so there is nothing to take back.
    DrumAdvancedDialog dialog(drum().openAdvanced(), this);
    runAdvancedDialog(audition_, dialog, dialogs_);
    // The dialog may have changed the record however it ended, and Apply and Cancel must follow
    // that.
    postEditorRefresh();
}

void DrumEditorPage::audition() {
    auditionWorkingRecord(drum(), prompter_, audition_, workingRecord_, nullptr, this, dialogs_);
}

} // namespace trimbelo::gui
