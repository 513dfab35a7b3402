#pragma once

#include "dialogs/AuditionDialog.h"
#include "editors/EditorPage.h"
#include "editors/SecondaryDialogs.h"
#include "editors/scale/ScaleEditorModel.h"

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

class ChannelButtonRow;
class EditorButtonRow;
class KeyboardFrame;
class PianoKeyboard;
class PredefinedScaleGroup;
class VelocityGroup;

// "Scale Configuration": a pre-defined scale in a key, over a note range dragged across
// the keyboard, on one channel at a fixed or socket-controlled velocity.
class ScaleEditorPage : public EditorPage {
    Q_OBJECT
public:
    // workingRecord: the framework's working record, which "Audition" plays after building
    // the record into it.
    ScaleEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter,
                    const AuditionContext& audition, const SocketSlot& workingRecord,
                    QWidget* parent);

    ScaleEditorModel& scale() const;
    KeyboardFrame* keyboardFrame() const { return frame_; }
    PianoKeyboard* keyboard() const { return keyboard_; }
    ChannelButtonRow* channelButtons() const { return channels_; }
    PredefinedScaleGroup* predefined() const { return predefined_; }
    VelocityGroup* velocity() const { return velocity_; }
    EditorButtonRow* buttons() const { return buttons_; }

public Q_SLOTS:
    // Apply and Cancel follow the changed flag.
    void EditorRefresh() override;

protected:
    void updateControls() override;

private:
    void connectRangeDrag();
    void openAdvanced();
    void audition();

    Prompter& prompter_;
    AuditionContext audition_;
    const SocketSlot& workingRecord_;
    KeyboardFrame* frame_;
    PianoKeyboard* keyboard_;
    ChannelButtonRow* channels_;
    PredefinedScaleGroup* predefined_;
    VelocityGroup* velocity_;
    EditorButtonRow* buttons_;
};

} // namespace trimbelo::gui
