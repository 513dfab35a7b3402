/*
 * Ties the chord widgets to a ChordModel in one loop: a widget's signal changes the model, then
 * updateControls reads the model's state back into the widgets. The keyboard gets its key fills
 * and the channels in use through callbacks into the same model. Left key presses and releases
 * also send the model's messages to the audition output. The advanced dialog works on its own
 * copy, which goes back to the model only when the dialog is accepted.
 */
#include "editors/chord/ChordEditorPage.h"

#include "audition/MidiSink.h"
#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/SecondaryDialogs.h"
#include "editors/chord/ChordAdvancedDialog.h"
#include "editors/chord/ChordModel.h"
#include "shared/UiText.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/KeyboardFrame.h"
#include "widgets/PredefinedChordGroup.h"
#include "widgets/VelocityGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace trimbelo::gui {

ChordEditorPage::ChordEditorPage(Prompter& prompter, const AuditionContext& audition,
                                 const SocketSlot& workingRecord, QWidget* parent)
    : EditorPage(EditorKind::Chord, std::make_unique<ChordModel>(), parent), prompter_(prompter),
      audition_(audition), workingRecord_(workingRecord) {
    setObjectName("chordEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kChordCaption), this);
    box->setObjectName("chordBox");
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    // The keyboard in its grey frame, top left.
    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::Chord;
    // The callbacks go through chord() at each call, so they read the model's current state. The
    // model already exists here, since the base class took it before this body began.
    config.keyFill = [this](int note) { return chord().keyFill(note); };
    config.channelsInUse =
        channelsOfNotes([this]() -> const ChordNotes& { return chord().notes(); });
    auto* frame = new KeyboardFrame(std::move(config), box);
    keyboard_ = frame->keyboard();
    layout->addWidget(frame, 0, 0);

    predefined_ = new PredefinedChordGroup(box);
    layout->addWidget(predefined_, 0, 1);

    channels_ = new ChannelButtonRow(box);
    layout->addWidget(channels_, 1, 0, 1, 2);
    velocity_ = new VelocityGroup(box);
    layout->addWidget(velocity_, 2, 0, 1, 2);
    // The empty braces keep both defaults of Buttons, so this row has all four buttons.
    buttons_ = new EditorButtonRow({}, box);
    layout->addWidget(buttons_, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(keyboard_, &PianoKeyboard::leftPressed, this, [this](int note) {
        // The key goes to the model before pressMessages is asked for, so the messages come from
        // the chord with this key's change in it.
        chord().pressKey(note);
        sendAudition(audition_, chord().pressMessages());
        updateControls();
    });
    connect(keyboard_, &PianoKeyboard::leftReleased, this, [this](int) {
        // Posted, so the buttons are refreshed only after this handler has sent the release
        // messages. The other controls are not refreshed on a release.
        postEditorRefresh();
        sendAudition(audition_, chord().releaseMessages());
    });
    connect(keyboard_, &PianoKeyboard::rightPressed, this, [this](int note) {
        // Unlike a left press, a right press sends nothing to the audition output.
        chord().pickVelocity(note);
        updateControls();
    });
    frame->driveLamps(channels_);
    connect(channels_, &ChannelButtonRow::clicked, this, [this](int c) {
        chord().selectChannel(c);
        updateControls();
    });
    connect(predefined_, &PredefinedChordGroup::rootChosen, this, [this](int e) {
        chord().selectRoot(e);
        updateControls();
    });
    connect(predefined_, &PredefinedChordGroup::typeChosen, this, [this](int t) {
        chord().selectType(t);
        updateControls();
    });
    connect(velocity_, &VelocityGroup::moved, this, [this](int v) {
        chord().moveVelocity(v);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    connect(buttons_, &EditorButtonRow::advancedClicked, this, &ChordEditorPage::openAdvanced);
    connect(buttons_, &EditorButtonRow::auditionClicked, this, &ChordEditorPage::audition);
    // Has to come last: updateControls uses the widget pointers, which have no value until the
    // lines above set them.
    updateControls();
}

// The cast is unchecked. It holds because the constructor gives the base class a ChordModel.
ChordModel& ChordEditorPage::chord() const {
    return static_cast<ChordModel&>(*model());
}

QComboBox* ChordEditorPage::rootList() const {
    return predefined_->rootList();
}

QComboBox* ChordEditorPage::typeList() const {
    return predefined_->typeList();
}

// EditorRefresh is called directly here, so Apply and Cancel change together with the other
// controls; after a key release or the advanced dialog it comes queued instead.
void ChordEditorPage::updateControls() {
    const ChordModel& m = chord();
    channels_->show(m.channelButtons());
    predefined_->show(m.rootEntry(), m.typeEntry(), m.typeListEnabled());
    velocity_->show(m.velocity());
    EditorRefresh();
    keyboard_->postKeyboardRefresh();
}

void ChordEditorPage::EditorRefresh() {
    buttons_->follow(chord());
}

// The dialog lives on the stack for the length of the modal run, so its copy must be taken back
// before this method returns. When it is rejected, closeAdvanced is not called and the edited copy
// is lost. The button refresh is posted either way.
void ChordEditorPage::openAdvanced() {
    ChordAdvancedDialog dialog(chord().openAdvanced(), this);
    if (runAdvancedDialog(audition_, dialog, dialogs_)) {
        chord().closeAdvanced(dialog.advanced());
    }
    postEditorRefresh();
}

// A chord has no user sequence block to hand over, hence the null.
void ChordEditorPage::audition() {
    auditionWorkingRecord(chord(), prompter_, audition_, workingRecord_, nullptr, this, dialogs_);
}

} // namespace trimbelo::gui
