#pragma once

#include "dialogs/AuditionDialog.h"
#include "document/NameLists.h"
#include "editors/EditorPage.h"
#include "editors/SecondaryDialogs.h"

class QComboBox;

namespace trimbelo {
class DrumModel;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

class EditorButtonRow;
class PianoKeyboard;
class VelocityGroup;

// "Drum Channel Configuration": one percussion sound on channel 10, chosen in the sound
// list or on the keyboard (the two kept in step), and its velocity. The model edits the
// working record in place.
class DrumEditorPage : public EditorPage {
    Q_OBJECT
public:
    // percussion: the names the sound list shows, entry i naming drum sound i.
    DrumEditorPage(std::unique_ptr<EditorModel> model, const NameList& percussion,
                   Prompter& prompter, const AuditionContext& audition,
                   const SocketSlot& workingRecord, QWidget* parent);

    DrumModel& drum() const;
    PianoKeyboard* keyboard() const { return keyboard_; }
    QComboBox* soundList() const { return soundList_; }
    VelocityGroup* velocity() const { return velocity_; }
    EditorButtonRow* buttons() const { return buttons_; }

public Q_SLOTS:
    // Apply and Cancel follow the changed flag.
    void EditorRefresh() override;

protected:
    void updateControls() override;

private:
    void selectSound(int sound);
    void openAdvanced();
    void audition();

    Prompter& prompter_;
    AuditionContext audition_;
    const SocketSlot& workingRecord_;
    PianoKeyboard* keyboard_;
    QComboBox* soundList_;
    VelocityGroup* velocity_;
    EditorButtonRow* buttons_;
};

} // namespace trimbelo::gui
