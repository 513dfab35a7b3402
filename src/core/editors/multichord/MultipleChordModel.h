#pragma once

#include "editors/chord/ChordNotes.h"
#include "editors/common/ChannelButtons.h"
#include "editors/common/PredefinedChordSelection.h"
#include "editors/common/VelocitySlider.h"
#include "editors/framework/EditorModel.h"
#include "editors/keyboard/KeyColours.h"
#include "editors/multichord/MultipleChordAdvanced.h"

#include <array>
#include <cstdint>
#include <vector>

namespace trimbelo {

inline constexpr int kMultipleChordCount = 4;

// One of the four chords: a band of the sensor range around its trigger point.
struct MultipleChordEntry {
    bool enabled = false;
    int point = 0; // 0-127
    ChordNotes notes;
};

// The trigger point's windows: trigger +-7, release +-12, within 0-127.
TriggerWindow multipleChordWindow(int point);

// Spreads the points of the enabled chords evenly: step = 127 / (n + 1), halves upwards;
// the k-th enabled chord gets k x step.
void spreadTriggerPoints(std::array<MultipleChordEntry, kMultipleChordCount>& chords);

// The multiple chord editor: up to four chords, each played while the level is in its
// band. Works like the chord editor on the displayed chord.
class MultipleChordModel : public EditorModel {
public:
    EditorKind kind() const override { return EditorKind::MultipleChords; }
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    // "At least one chord must be enabled." / "At least one note must be selected.".
    Result buildRecord(Prompter& prompter) override;
    // "Multiple Chords.".
    std::string describeText() const override;

    const std::array<MultipleChordEntry, kMultipleChordCount>& chords() const { return chords_; }
    int displayedChord() const { return displayed_; }
    const MultipleChordEntry& displayed() const {
        return chords_[static_cast<std::size_t>(displayed_)];
    }
    std::uint8_t currentStatus() const { return status_; }
    int currentChannel() const { return status_ & 0x0F; }
    const ChannelButtons& channelButtons() const { return channels_; }
    const VelocitySlider& velocity() const { return velocity_; }
    std::uint8_t timeout() const { return timeout_; }
    int rootEntry() const { return predefined_.rootEntry(); }
    int typeEntry() const { return predefined_.typeEntry(); }
    bool typeListEnabled() const { return predefined_.typeListEnabled(); }
    // The displayed chord's notes, tinted as in the chord editor.
    Rgb keyFill(int note) const { return displayed().notes.keyFill(note, currentChannel()); }

    void selectChannel(int channel);
    void moveVelocity(int velocity) { velocity_.move(velocity); }
    void selectRoot(int entry);
    void selectType(int type);
    // A "Chord Enabled" box (chord 0-3) ticked or unticked. Unticking the last enabled
    // chord shows the warning and leaves it enabled.
    void setChordEnabled(int chord, bool ticked, Prompter& prompter);
    // A "Chord Displayed" button (chord 0-3).
    void displayChord(int chord);
    // A left press on a key: toggles the note in the displayed chord.
    void pressKey(int note);
    void pickVelocity(int note);
    std::vector<std::uint8_t> pressMessages() const { return displayed().notes.noteOnMessages(); }
    std::vector<std::uint8_t> releaseMessages() const {
        return displayed().notes.noteOffMessages();
    }

    MultipleChordAdvanced openAdvanced();
    void closeAdvanced(const MultipleChordAdvanced& advanced);

private:
    MultipleChordEntry& displayedEntry() { return chords_[static_cast<std::size_t>(displayed_)]; }
    void bringUpToDate();
    void predefinedSelectionChanged();
    void enableDisplayedIfOff();

    std::array<MultipleChordEntry, kMultipleChordCount> chords_{};
    int displayed_ = 0;
    std::uint8_t status_ = kNoteOnStatus;
    ChannelButtons channels_;
    VelocitySlider velocity_;
    std::uint8_t timeout_ = 0x8A;
    PredefinedChordSelection predefined_;
};

} // namespace trimbelo
