#pragma once

#include "editors/EditorPage.h"

class QCheckBox;

namespace trimbelo {
class DigitalOutputEditorModel;
class Prompter;
} // namespace trimbelo

namespace trimbelo::gui {

class ChannelButtonRow;
class EditorButtonRow;
class PianoKeyboard;

// "Digital Output Configuration": the digital output editor's panel over its model, which
// edits the working record in place. The key pressed on the full-width keyboard is the
// trigger note, wherever the button is let go; the channel buttons choose its channel.
class DigitalOutputEditorPage : public EditorPage {
    Q_OBJECT
public:
    // model: the digital output model (makeEditorModel).
    DigitalOutputEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter,
                            QWidget* parent);

    DigitalOutputEditorModel& digitalOutput() const;
    PianoKeyboard* keyboard() const { return keyboard_; }
    ChannelButtonRow* channelButtons() const { return channels_; }
    QCheckBox* filterBox() const { return filter_; }
    EditorButtonRow* buttons() const { return buttons_; }

public Q_SLOTS:
    // Apply and Cancel follow the changed flag.
    void EditorRefresh() override;

protected:
    void updateControls() override;

private:
    Prompter& prompter_;
    PianoKeyboard* keyboard_;
    ChannelButtonRow* channels_;
    QCheckBox* filter_;
    EditorButtonRow* buttons_;
};

} // namespace trimbelo::gui
