#pragma once

#include "dialogs/AuditionDialog.h"
#include "editors/EditorPage.h"
#include "editors/SecondaryDialogs.h"
#include "editors/usersequence/UserSequenceEditorModel.h"

#include <optional>

class QListWidget;
class QPushButton;

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

class ChannelButtonRow;
class EditorButtonRow;
class PianoKeyboard;
class VelocityGroup;

// "User Scale Configuration": the notes of a user sequence block, entered from the
// keyboard and arranged in the note list, on one channel at a fixed or socket-controlled
// velocity.
class UserSequenceEditorPage : public EditorPage {
    Q_OBJECT
public:
    // workingRecord: the framework's working record, which "Audition" plays with the
    // working block after building the record into it.
    UserSequenceEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter,
                           const AuditionContext& audition, const SocketSlot& workingRecord,
                           QWidget* parent);

    UserSequenceEditorModel& sequence() const;
    PianoKeyboard* keyboard() const { return keyboard_; }
    ChannelButtonRow* channelButtons() const { return channels_; }
    QListWidget* noteList() const { return list_; }
    QPushButton* moveUpButton() const { return moveUp_; }
    QPushButton* moveDownButton() const { return moveDown_; }
    QPushButton* insertButton() const { return insert_; }
    QPushButton* deleteButton() const { return delete_; }
    VelocityGroup* velocity() const { return velocity_; }
    EditorButtonRow* buttons() const { return buttons_; }

public Q_SLOTS:
    // Apply, Cancel and the list buttons follow the model.
    void EditorRefresh() override;

protected:
    void updateControls() override;

private:
    QWidget* makeNoteList(QWidget* parent);
    void showList();
    void selectionChanged();
    void openAdvanced();
    void audition();

    Prompter& prompter_;
    AuditionContext audition_;
    const SocketSlot& workingRecord_;
    PianoKeyboard* keyboard_;
    ChannelButtonRow* channels_;
    QListWidget* list_ = nullptr;
    QPushButton* moveUp_ = nullptr;
    QPushButton* moveDown_ = nullptr;
    QPushButton* insert_ = nullptr;
    QPushButton* delete_ = nullptr;
    VelocityGroup* velocity_;
    EditorButtonRow* buttons_;
    // The key whose note-on went out; a refused press sounds nothing, nor its release.
    std::optional<int> soundingNote_;
};

} // namespace trimbelo::gui
