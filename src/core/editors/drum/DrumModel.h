#pragma once

#include "document/NameLists.h"
#include "editors/common/VelocitySlider.h"
#include "editors/drum/DrumAdvanced.h"
#include "editors/drum/DrumRecord.h"
#include "editors/framework/EditorModel.h"
#include "editors/keyboard/KeyColours.h"

#include <array>
#include <cstdint>
#include <optional>

namespace trimbelo {

// The drum editor ("Drum Configuration"): one percussion sound on channel 10. It edits
// the working record in place, so the record always holds a complete drum function;
// "Cancel" relies on the framework putting the stored record back.
class DrumModel : public EditorModel {
public:
    // The percussion names: entry i names drum sound i (the first percussion list).
    explicit DrumModel(const NameList& percussionNames) : names_(&percussionNames) {}
    void setPercussionNames(const NameList& names) { names_ = &names; }

    EditorKind kind() const override { return EditorKind::Drum; }
    // A record that fails the drum test is replaced by a new drum record at once.
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    // Always succeeds: the record is always complete.
    Result buildRecord(Prompter& prompter) override;
    // "Drum sound %s" with the sound's name ("" past the list's last name).
    std::string describeText() const override;

    int sound() const { return record()[drum::kSound]; }
    const VelocitySlider& velocity() const { return velocity_; }
    // The sound list's selection: the sound, when the list names it.
    std::optional<int> soundListSelection() const;
    // The drum sound's key is filled pure red.
    Rgb keyFill(int note) const;

    // A new selection in the sound list, or a left release on a key: the drum sound
    // changes; gives the note-on to send to the audition output (no note-off follows).
    std::array<std::uint8_t, 3> selectSound(int sound);
    std::array<std::uint8_t, 3> releaseKey(int note) { return selectSound(note); }
    void moveVelocity(int velocity);

    // "Advanced Properties": the dialog edits this editor's record directly.
    DrumAdvanced openAdvanced();

private:
    const NameList* names_;
    VelocitySlider velocity_;
};

} // namespace trimbelo
