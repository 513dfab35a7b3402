/*
 * Edits several chords through one set of controls: keyboard, pre-defined chord, channels and
 * velocity show the displayed chord, while the tick boxes and radio buttons choose among the
 * chords. A handler changes the model and then calls updateControls(), which reads everything
 * back, so switching to another chord needs no special code. Key presses and releases also send
 * the model's messages to be heard. Advanced settings are edited apart and handed back to the
 * model only when their dialog is accepted.
 */
#include "editors/multichord/MultipleChordEditorPage.h"

#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/multichord/MultipleChordAdvancedDialog.h"
#include "keyboard/PianoKeyboard.h"
#include "shared/UiText.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/KeyboardFrame.h"
#include "widgets/PredefinedChordGroup.h"
#include "widgets/VelocityGroup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trimbelo::gui {

// prompter and workingRecord are held by reference and must outlive the page. The base class takes
// the model, which has to be a MultipleChordModel, as chords() casts to it unchecked.
MultipleChordEditorPage::MultipleChordEditorPage(std::unique_ptr<EditorModel> model,
                                                 Prompter& prompter,
                                                 const AuditionContext& audition,
                                                 const SocketSlot& workingRecord, QWidget* parent)
    : EditorPage(EditorKind::MultipleChords, std::move(model), parent), prompter_(prompter),
      audition_(audition), workingRecord_(workingRecord) {
    setObjectName("multipleChordEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kMultipleChordCaption), this);
    box->setObjectName("multipleChordBox");
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::MultipleChords;
    config.keyFill = [this](int note) { return chords().keyFill(note); };
    // The displayed chord is looked up at each call, so the channels in use follow a switch of
    // chord. The return type is spelled out because a lambda would otherwise return a copy of the
    // notes.
    config.channelsInUse =
        channelsOfNotes([this]() -> const ChordNotes& { return chords().displayed().notes; });
    config.editorRefreshOnKeyEvents = true;
    auto* frame = new KeyboardFrame(std::move(config), box);
    keyboard_ = frame->keyboard();
    layout->addWidget(frame, 0, 0);
    // Beside the keyboard, one above the other: the pre-defined chord, the chords enabled
    // and the chord displayed.
    auto* side = new QVBoxLayout;
    predefined_ = new PredefinedChordGroup(box);
    side->addWidget(predefined_);
    // Fills enabled_ and displayed_, which hold null pointers until then; updateControls() must
    // not run before this.
    addChordChoices(box, side);
    side->addStretch(1);
    layout->addLayout(side, 0, 1);

    channels_ = new ChannelButtonRow(box);
    layout->addWidget(channels_, 1, 0, 1, 2);
    velocity_ = new VelocityGroup(box);
    layout->addWidget(velocity_, 2, 0, 1, 2);
    buttons_ = new EditorButtonRow({}, box);
    layout->addWidget(buttons_, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    // Has to wait until the channel row exists, which is made after the keyboard frame.
    frame->driveLamps(channels_);

    // The order matters: pressMessages() is asked only after pressKey() has changed the chord, so
    // what is heard includes the new key.
    connect(keyboard_, &PianoKeyboard::leftPressed, this, [this](int note) {
        chords().pressKey(note);
        sendAudition(audition_, chords().pressMessages());
        updateControls();
    });
    // The released note is ignored; the model alone decides what to send. A release redraws no
    // controls here.
    connect(keyboard_, &PianoKeyboard::leftReleased, this,
            [this](int) { sendAudition(audition_, chords().releaseMessages()); });
    connect(keyboard_, &PianoKeyboard::rightPressed, this, [this](int note) {
        chords().pickVelocity(note);
        updateControls();
    });
    // Queued for the same reason as the handlers' own order: the buttons are brought up to date
    // after the key event has been dealt with.
    connect(keyboard_, &PianoKeyboard::EditorRefresh, this, &MultipleChordEditorPage::EditorRefresh,
            Qt::QueuedConnection);
    connect(channels_, &ChannelButtonRow::clicked, this, [this](int c) {
        chords().selectChannel(c);
        updateControls();
    });
    // A new root can also change whether the type list may be used, so the whole group is shown
    // again.
    connect(predefined_, &PredefinedChordGroup::rootChosen, this, [this](int e) {
        chords().selectRoot(e);
        updateControls();
    });
    connect(predefined_, &PredefinedChordGroup::typeChosen, this, [this](int t) {
        chords().selectType(t);
        updateControls();
    });
    connect(velocity_, &VelocityGroup::moved, this, [this](int v) {
        chords().moveVelocity(v);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    connect(buttons_, &EditorButtonRow::advancedClicked, this,
            &MultipleChordEditorPage::openAdvanced);
    connect(buttons_, &EditorButtonRow::auditionClicked, this, &MultipleChordEditorPage::audition);
    updateControls();
}

// Makes a tick box and a radio button for each chord. Labels and object names count from 1,
// indexes from 0: index 0 gets the label 1 and the names chordEnabled1 and chordDisplayed1.
void MultipleChordEditorPage::addChordChoices(QWidget* parent, QVBoxLayout* column) {
    auto* enabledGroup = new QGroupBox(ui(texts::kChordEnabledGroup), parent);
    enabledGroup->setObjectName("chordEnabledGroup");
    auto* enabledRow = new QHBoxLayout(enabledGroup);
    auto* displayedGroup = new QGroupBox(ui(texts::kChordDisplayedGroup), parent);
    displayedGroup->setObjectName("chordDisplayedGroup");
    auto* displayedRow = new QHBoxLayout(displayedGroup);
    auto* exclusive = new QButtonGroup(displayedGroup);
    for (int c = 0; c < kMultipleChordCount; ++c) {
        const QString number = QString::number(c + 1);
        auto* box = new QCheckBox(number, enabledGroup);
        box->setObjectName(QStringLiteral("chordEnabled%1").arg(number));
        box->setAccessibleName(ui(texts::kChordEnabledGroup) + QLatin1Char(' ') + number);
        enabledRow->addWidget(box);
        enabled_[static_cast<std::size_t>(c)] = box;
        auto* button = new QRadioButton(number, displayedGroup);
        button->setObjectName(QStringLiteral("chordDisplayed%1").arg(number));
        button->setAccessibleName(ui(texts::kChordDisplayedGroup) + QLatin1Char(' ') + number);
        // The chord index is the button's id, so idClicked hands displayChord() the index without
        // a search.
        exclusive->addButton(button, c);
        displayedRow->addWidget(button);
        displayed_[static_cast<std::size_t>(c)] = button;
        // The box has already changed when this runs. If the model does not take the change,
        // updateControls() puts the tick back as the model has it.
        connect(box, &QCheckBox::clicked, this, [this, c](bool ticked) {
            chords().setChordEnabled(c, ticked, prompter_);
            updateControls();
        });
    }
    // Tab reads the row of tick boxes first, then the row of the chord shown.
    for (std::size_t c = 1; c < enabled_.size(); ++c) {
        // The loop above makes the controls in pairs, so without this chain the focus would go box
        // 1, button 1, box 2, button 2.
        setTabOrder(enabled_[c - 1], enabled_[c]);
    }
    // Joins the two chains: the last tick box leads to the first radio button.
    setTabOrder(enabled_.back(), displayed_.front());
    for (std::size_t c = 1; c < displayed_.size(); ++c) {
        setTabOrder(displayed_[c - 1], displayed_[c]);
    }
    connect(exclusive, &QButtonGroup::idClicked, this, [this](int c) {
        chords().displayChord(c);
        updateControls();
    });
    column->addWidget(enabledGroup);
    column->addWidget(displayedGroup);
}

MultipleChordModel& MultipleChordEditorPage::chords() const {
    return static_cast<MultipleChordModel&>(*model());
}

// An index outside 0 to kMultipleChordCount - 1 gives a null pointer, so callers must test the
// result unless they know the range.
QCheckBox* MultipleChordEditorPage::enabledBox(int chord) const {
    return chord >= 0 && chord < kMultipleChordCount ? enabled_[static_cast<std::size_t>(chord)]
                                                     : nullptr;
}

QRadioButton* MultipleChordEditorPage::displayedButton(int chord) const {
    return chord >= 0 && chord < kMultipleChordCount ? displayed_[static_cast<std::size_t>(chord)]
                                                     : nullptr;
}

void MultipleChordEditorPage::updateControls() {
    const MultipleChordModel& m = chords();
    channels_->show(m.channelButtons());
    predefined_->show(m.rootEntry(), m.typeEntry(), m.typeListEnabled());
    velocity_->show(m.velocity());
    for (int c = 0; c < kMultipleChordCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        enabled_[i]->setChecked(m.chords()[i].enabled);
        // An exclusive group does not let its checked button be unchecked directly. Going from
        // chord 0 to chord 2, the false for button 0 has no effect; the true for button 2 then
        // clears it.
        displayed_[i]->setChecked(c == m.displayedChord());
    }
    EditorRefresh();
    keyboard_->postKeyboardRefresh();
}

void MultipleChordEditorPage::EditorRefresh() {
    buttons_->follow(chords());
}

void MultipleChordEditorPage::openAdvanced() {
    MultipleChordAdvancedDialog dialog(chords().openAdvanced(), this);
    // Only an accepted dialog reaches closeAdvanced(); otherwise its settings go away with the
    // dialog object and the chords stay as they were.
    if (runAdvancedDialog(audition_, dialog, dialogs_)) {
        chords().closeAdvanced(dialog.advanced());
    }
    postEditorRefresh();
}

void MultipleChordEditorPage::audition() {
    auditionWorkingRecord(chords(), prompter_, audition_, workingRecord_, nullptr, this, dialogs_);
}

} // namespace trimbelo::gui
