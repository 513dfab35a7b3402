#pragma once

#include "dialogs/AuditionDialog.h"
#include "editors/EditorPage.h"
#include "editors/SecondaryDialogs.h"
#include "editors/multichord/MultipleChordModel.h"

#include <array>

class QCheckBox;
class QRadioButton;
class QVBoxLayout;

namespace trimbelo {
class Prompter;
}

namespace trimbelo::gui {

class ChannelButtonRow;
class EditorButtonRow;
class PianoKeyboard;
class PredefinedChordGroup;
class VelocityGroup;

// "Multiple Chord Configuration": up to four chords, edited one at a time (the displayed
// chord) as on the chord page, with "Chord Enabled" and "Chord Displayed" to choose them.
class MultipleChordEditorPage : public EditorPage {
    Q_OBJECT
public:
    // workingRecord: the framework's working record, which "Audition" plays after building
    // the record into it.
    MultipleChordEditorPage(std::unique_ptr<EditorModel> model, Prompter& prompter,
                            const AuditionContext& audition, const SocketSlot& workingRecord,
                            QWidget* parent);

    MultipleChordModel& chords() const;
    PianoKeyboard* keyboard() const { return keyboard_; }
    ChannelButtonRow* channelButtons() const { return channels_; }
    PredefinedChordGroup* predefined() const { return predefined_; }
    VelocityGroup* velocity() const { return velocity_; }
    QCheckBox* enabledBox(int chord) const;
    QRadioButton* displayedButton(int chord) const;
    EditorButtonRow* buttons() const { return buttons_; }

public Q_SLOTS:
    // Apply and Cancel follow the changed flag.
    void EditorRefresh() override;

protected:
    void updateControls() override;

private:
    void addChordChoices(QWidget* parent, QVBoxLayout* column);
    void openAdvanced();
    void audition();

    Prompter& prompter_;
    AuditionContext audition_;
    const SocketSlot& workingRecord_;
    PianoKeyboard* keyboard_;
    ChannelButtonRow* channels_;
    PredefinedChordGroup* predefined_;
    VelocityGroup* velocity_;
    std::array<QCheckBox*, kMultipleChordCount> enabled_{};
    std::array<QRadioButton*, kMultipleChordCount> displayed_{};
    EditorButtonRow* buttons_;
};

} // namespace trimbelo::gui
