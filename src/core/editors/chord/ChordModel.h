#pragma once

#include "editors/chord/ChordAdvanced.h"
#include "editors/chord/ChordNotes.h"
#include "editors/chord/ChordTrigger.h"
#include "editors/common/ChannelButtons.h"
#include "editors/common/PredefinedChordSelection.h"
#include "editors/common/VelocitySlider.h"
#include "editors/framework/EditorModel.h"
#include "editors/keyboard/KeyColours.h"

#include <cstdint>
#include <vector>

namespace trimbelo {

// The chord editor ("Chord Builder"): up to eight notes on any channels, played when the
// sensor crosses a threshold. Its state is its own until "Apply" builds the record.
class ChordModel : public EditorModel {
public:
    EditorKind kind() const override { return EditorKind::Chord; }
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    // "At least one note must be selected." without notes; else the one-block record.
    Result buildRecord(Prompter& prompter) override;
    // "Chord - Ch1 : C2, C3, E3, G3, C4".
    std::string describeText() const override;

    // What the dialog shows.
    const ChordNotes& notes() const { return notes_; }
    const ChordTrigger& trigger() const { return trigger_; }
    int currentChannel() const { return channels_.current(); }
    const ChannelButtons& channelButtons() const { return channels_; }
    const VelocitySlider& velocity() const { return velocity_; }
    int rootEntry() const { return predefined_.rootEntry(); }
    int typeEntry() const { return predefined_.typeEntry(); }
    bool typeListEnabled() const { return predefined_.typeListEnabled(); }
    Rgb keyFill(int note) const { return notes_.keyFill(note, currentChannel()); }

    // A channel button (channel 0-15): notes added from now on go there.
    void selectChannel(int channel);
    void moveVelocity(int velocity) { velocity_.move(velocity); }
    // A new selection in the root list (0 "Custom Chord", 1-12 "C".."B") or the type list.
    void selectRoot(int entry);
    void selectType(int type);
    // A left press on a key: the note is toggled on the current channel.
    void pressKey(int note);
    // A right press on a key: the velocity of its note on the current channel, if any,
    // becomes the current velocity.
    void pickVelocity(int note);
    // What the keyboard plays on a left press and release: every note's note-on, or
    // note-off, in one buffer.
    std::vector<std::uint8_t> pressMessages() const { return notes_.noteOnMessages(); }
    std::vector<std::uint8_t> releaseMessages() const { return notes_.noteOffMessages(); }

    // "Advanced Properties": the dialog's copies, and "Close" taking them back.
    ChordAdvanced openAdvanced();
    void closeAdvanced(const ChordAdvanced& advanced);

private:
    void bringUpToDate(int velocitySeed);
    void predefinedSelectionChanged();

    ChordNotes notes_;
    ChordTrigger trigger_;
    ChannelButtons channels_;
    VelocitySlider velocity_;
    PredefinedChordSelection predefined_;
};

} // namespace trimbelo
