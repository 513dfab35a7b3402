#pragma once

#include "dialogs/AuditionDialog.h"
#include "editors/EditorPage.h"
#include "editors/SecondaryDialogs.h"

class QComboBox;

namespace trimbelo {
class ChordModel;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

class ChannelButtonRow;
class EditorButtonRow;
class PianoKeyboard;
class PredefinedChordGroup;
class VelocityGroup;

// "Chord Configuration": the chord editor's panel over the chord model. Key presses toggle
// notes and sound the chord on the audition output; "Advanced Properties" and "Audition"
// run their modal dialogs, which Hide asks to close.
class ChordEditorPage : public EditorPage {
    Q_OBJECT
public:
    // workingRecord: the framework's working record, which Load hands to the model and
    // which "Audition" plays after building the record into it.
    ChordEditorPage(Prompter& prompter, const AuditionContext& audition,
                    const SocketSlot& workingRecord, QWidget* parent);

    ChordModel& chord() const;
    PianoKeyboard* keyboard() const { return keyboard_; }
    ChannelButtonRow* channelButtons() const { return channels_; }
    PredefinedChordGroup* predefined() const { return predefined_; }
    QComboBox* rootList() const;
    QComboBox* typeList() const;
    VelocityGroup* velocity() const { return velocity_; }
    EditorButtonRow* buttons() const { return buttons_; }

public Q_SLOTS:
    // Apply and Cancel follow the changed flag.
    void EditorRefresh() override;

protected:
    void updateControls() override;

private:
    void openAdvanced();
    void audition();

    Prompter& prompter_;
    AuditionContext audition_;
    const SocketSlot& workingRecord_;
    PianoKeyboard* keyboard_;
    ChannelButtonRow* channels_;
    PredefinedChordGroup* predefined_;
    VelocityGroup* velocity_;
    EditorButtonRow* buttons_;
};

} // namespace trimbelo::gui
