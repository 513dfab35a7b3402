/*
 * Builds the user sequence page, where piano keys and list commands edit one note sequence in the
 * model. After an edit, updateControls() rebuilds the list and the other widgets from the model.
 * The list's selection also flows the other way: selectionChanged() copies it into the model,
 * which decides from it which list buttons are enabled. Rebuilding therefore has to silence the
 * list, or the two directions would feed each other. Key presses sound at once, while the audition
 * button plays the whole working record.
 */
#include "editors/usersequence/UserSequenceEditorPage.h"

#include "common/Texts.h"
#include "editors/EditorButtonRow.h"
#include "editors/usersequence/UserSequenceAdvancedDialog.h"
#include "keyboard/PianoKeyboard.h"
#include "shared/UiText.h"
#include "widgets/ChannelButtonRow.h"
#include "widgets/KeyboardFrame.h"
#include "widgets/VelocityGroup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trimbelo::gui {

UserSequenceEditorPage::UserSequenceEditorPage(std::unique_ptr<EditorModel> model,
                                               Prompter& prompter, const AuditionContext& audition,
                                               const SocketSlot& workingRecord, QWidget* parent)
    : EditorPage(EditorKind::UserSequence, std::move(model), parent), prompter_(prompter),
      audition_(audition), workingRecord_(workingRecord) {
    setObjectName("userSequenceEditor");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(ui(texts::kUserSequenceCaption), this);
    box->setObjectName("userSequenceBox");
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    PianoKeyboard::Config config;
    config.variant = KeyboardVariant::UserSequence;
    config.keyFill = [this](int note) { return sequence().keyFill(note); };
    // Makes key events raise the keyboard's EditorRefresh signal, which is connected below to this
    // page's slot of the same name.
    config.editorRefreshOnKeyEvents = true;
    auto* frame = new KeyboardFrame(std::move(config), box);
    keyboard_ = frame->keyboard();
    layout->addWidget(frame, 0, 0);
    layout->addWidget(makeNoteList(box), 0, 1);

    channels_ = new ChannelButtonRow(box);
    layout->addWidget(channels_, 1, 0, 1, 2);
    velocity_ = new VelocityGroup(box);
    layout->addWidget(velocity_, 2, 0, 1, 2);
    buttons_ = new EditorButtonRow({}, box);
    layout->addWidget(buttons_, 3, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    connect(keyboard_, &PianoKeyboard::leftPressed, this, [this](int note) {
        // pressKey() both edits the sequence and returns the messages to send. An empty result
        // means no note started, so soundingNote_ stays unset, but the controls are refreshed
        // either way.
        const auto on = sequence().pressKey(note);
        if (!on.empty()) {
            soundingNote_ = note;
            sendAudition(audition_, on);
        }
        updateControls();
    });
    connect(keyboard_, &PianoKeyboard::leftReleased, this, [this](int) {
        // The note-off goes to the remembered key rather than the one the signal names, so it
        // matches the note-on even if the pointer has moved. Resetting it stops a further release
        // from sending a second note-off.
        if (soundingNote_) {
            sendAudition(audition_, sequence().releaseKey(*soundingNote_));
            soundingNote_.reset();
        }
    });
    // Queued, so the refresh runs from the event loop after the key event's handlers have finished
    // with the model.
    connect(keyboard_, &PianoKeyboard::EditorRefresh, this, &UserSequenceEditorPage::EditorRefresh,
            Qt::QueuedConnection);
    connect(channels_, &ChannelButtonRow::buttonPressed, this, [this](int n) {
        sequence().pressChannel(n);
        updateControls();
    });
    connect(velocity_, &VelocityGroup::moved, this, [this](int v) {
        sequence().moveVelocity(v);
        updateControls();
    });
    connectApplyCancel(buttons_, prompter_);
    connect(buttons_, &EditorButtonRow::advancedClicked, this,
            &UserSequenceEditorPage::openAdvanced);
    connect(buttons_, &EditorButtonRow::auditionClicked, this, &UserSequenceEditorPage::audition);
    // Runs last because it reaches the channel, velocity and button widgets, which have no value
    // until assigned above.
    updateControls();
}

// Creates the list and its four buttons in a column widget and returns it for the page's grid. It
// also assigns list_ and the button members, so it must run before the first updateControls().
QWidget* UserSequenceEditorPage::makeNoteList(QWidget* parent) {
    auto* column = new QWidget(parent);
    auto* grid = new QGridLayout(column);
    grid->setContentsMargins(0, 0, 0, 0);
    list_ = new QListWidget(column);
    list_->setObjectName("noteList");
    list_->setAccessibleName(tr("Notes"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Wide enough for "C#/Db -2" without a horizontal scroll bar.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QStringLiteral("C#/Db -2")) + 40);
    grid->addWidget(list_, 0, 0, 1, 2);
    const auto makeButton = [column](std::string_view text, const char* name) {
        auto* b = new QPushButton(ui(text), column);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button can take the Enter key; switching this off keeps
        // Enter from running a list command by accident.
        b->setAutoDefault(false);
        return b;
    };
    moveUp_ = makeButton(texts::kMoveUp, "moveUpButton");
    moveDown_ = makeButton(texts::kMoveDown, "moveDownButton");
    insert_ = makeButton(texts::kInsert, "insertButton");
    delete_ = makeButton(texts::kDelete, "deleteButton");
    grid->addWidget(moveUp_, 1, 0);
    grid->addWidget(moveDown_, 1, 1);
    grid->addWidget(insert_, 2, 0);
    grid->addWidget(delete_, 2, 1);

    connect(list_, &QListWidget::itemSelectionChanged, this,
            &UserSequenceEditorPage::selectionChanged);
    // Turns a model command into a click handler that runs it and then refreshes the page. The
    // model is looked up at each click, and the command acts on the selection that
    // selectionChanged() stored there.
    const auto listCommand = [this](void (UserSequenceEditorModel::*command)()) {
        return [this, command] {
            (sequence().*command)();
            updateControls();
        };
    };
    connect(moveUp_, &QPushButton::clicked, this, listCommand(&UserSequenceEditorModel::moveUp));
    connect(moveDown_, &QPushButton::clicked, this,
            listCommand(&UserSequenceEditorModel::moveDown));
    connect(insert_, &QPushButton::clicked, this, listCommand(&UserSequenceEditorModel::insert));
    connect(delete_, &QPushButton::clicked, this,
            listCommand(&UserSequenceEditorModel::removeSelected));
    return column;
}

// Unchecked cast: the page has to be constructed with a UserSequenceEditorModel.
UserSequenceEditorModel& UserSequenceEditorPage::sequence() const {
    return static_cast<UserSequenceEditorModel&>(*model());
}

void UserSequenceEditorPage::selectionChanged() {
    std::vector<std::size_t> selected;
    for (const QModelIndex& i : list_->selectionModel()->selectedIndexes()) {
        selected.push_back(static_cast<std::size_t>(i.row()));
    }
    // The selection model gives its indexes in no promised order. Rows picked as 4, then 1 may
    // arrive as {4, 1} and reach the model as {1, 4}.
    std::sort(selected.begin(), selected.end());
    std::optional<std::size_t> current;
    // Qt reports -1 when no row is current; testing first keeps that from becoming a huge unsigned
    // index.
    if (list_->currentRow() >= 0) {
        current = static_cast<std::size_t>(list_->currentRow());
    }
    sequence().setSelection(std::move(selected), current);
    // A selection change alters no notes, so refreshing the buttons is enough and the list is not
    // rebuilt under the user's pointer.
    postEditorRefresh();
}

// Rebuilds the list from the model: lines first, then the current row, then the selection, as the
// last two need the rows to exist.
void UserSequenceEditorPage::showList() {
    // Without the blocker, clear() and setSelected() would call selectionChanged(), which would
    // overwrite the model's selection with a half-built one while l is still being read.
    const QSignalBlocker block(list_);
    const SequenceList& l = sequence().list();
    list_->clear();
    for (const std::string& line : sequence().listLines()) {
        list_->addItem(fromUtf8(line));
    }
    if (const auto current = l.current()) {
        // NoUpdate moves the current row without selecting it. The two are separate in the model,
        // so row 3 can be current while rows 0 and 1 are selected.
        list_->setCurrentRow(static_cast<int>(*current), QItemSelectionModel::NoUpdate);
    }
    for (const std::size_t entry : l.selected()) {
        // item() returns null for a row outside the list, so such an entry is passed over.
        if (QListWidgetItem* item = list_->item(static_cast<int>(entry))) {
            item->setSelected(true);
        }
    }
    // clear() loses the scroll position, so the current entry is brought back into view.
    if (QListWidgetItem* item = list_->currentItem()) {
        list_->scrollToItem(item);
    }
}

void UserSequenceEditorPage::updateControls() {
    const UserSequenceEditorModel& m = sequence();
    showList();
    channels_->show(m.channels());
    velocity_->show(m.velocity(), fromUtf8(m.velocityText()), m.velocityEnabled());
    EditorRefresh();
    keyboard_->postKeyboardRefresh();
}

// Touches nothing but the enabled states, so it is cheap enough for key events and selection
// changes, and it leaves the list and its selection alone.
void UserSequenceEditorPage::EditorRefresh() {
    const UserSequenceEditorModel& m = sequence();
    buttons_->follow(m);
    const SequenceListButtons b = m.list().buttons();
    moveUp_->setEnabled(b.moveUp);
    moveDown_->setEnabled(b.moveDown);
    insert_->setEnabled(b.insert);
    delete_->setEnabled(b.remove);
}

void UserSequenceEditorPage::openAdvanced() {
    UserSequenceAdvancedDialog dialog(sequence().openAdvanced(), this);
    // Accepting writes the dialog's copy back; any other ending tells the model that the copy was
    // dropped. The dialog is a local object, so advanced() has to be read before this function
    // returns.
    if (runAdvancedDialog(audition_, dialog, dialogs_)) {
        sequence().closeAdvanced(dialog.advanced());
    } else {
        sequence().advancedDropped();
    }
    updateControls();
}

void UserSequenceEditorPage::audition() {
    // The working block goes along because the notes are kept there; the scale page passes null in
    // this place.
    auditionWorkingRecord(sequence(), prompter_, audition_, workingRecord_,
                          &sequence().workingBlock(), this, dialogs_);
}

} // namespace trimbelo::gui
