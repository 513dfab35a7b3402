#pragma once

#include "editors/common/AdvancedCopy.h"
#include "editors/common/ChannelButtons.h"
#include "editors/common/TimeoutSlider.h"
#include "editors/common/VelocitySlider.h"
#include "editors/framework/EditorModel.h"
#include "editors/keyboard/KeyColours.h"
#include "editors/scale/VelocityControl.h"
#include "editors/usersequence/SequenceList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trimbelo {

// The advanced dialog ("Advanced User Scale Properties"). The velocity group changes the
// editor at once; the time-out is a copy that only "Close" writes into the record.
class UserSequenceAdvanced : public AdvancedCopy<TimeoutSlider>, public VelocityControlGroup {
public:
    UserSequenceAdvanced(const TimeoutSlider& timeout, ChangedFlag& changed,
                         VelocityControl& control)
        : AdvancedCopy(timeout, changed), VelocityControlGroup(control, changed) {}

    int timeoutPosition() const { return settings().position(); }
    std::string timeoutText() const { return timeoutTextOfPosition(settings().position()); }
    bool timeoutOn() const { return settings().on(); }

    void moveTimeout(int position) { edit().move(position); }
    void setTimeoutOn(bool on) { edit().setOn(on); }
    // "Defaults": 1.0 s with "Timeout On" ticked, velocity control off from socket 1.
    void defaults();

    // The box shows the slider position x 0.5 s.
    static std::string timeoutTextOfPosition(int position);
};

// The user defined sequence editor (kind 18): the socket plays the notes of a user
// sequence block in list order. The notes are edited in the framework's working block,
// the time-out and flags in the working record; the framework stores both on Apply.
class UserSequenceEditorModel : public EditorModel {
public:
    // workingBlock: the framework's; prompter: for the messages of Load and the list.
    UserSequenceEditorModel(UserSequenceBlock& workingBlock, Prompter& prompter);

    EditorKind kind() const override { return EditorKind::UserSequence; }
    // A user sequence record opens its block; any other takes the lowest free block for a
    // new sequence, or, with all sixteen taken, says so and asks for Cancel.
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    Result buildRecord(Prompter& prompter) override;
    std::string describeText() const override;

    // What the dialog shows.
    int blockNumber() const { return block_->code - kCodeUserSequenceBlock; }
    const UserSequenceBlock& workingBlock() const { return *block_; }
    const SequenceList& list() const { return list_; }
    std::vector<std::string> listLines() const { return list_.lines(); }
    const ChannelButtons& channels() const { return channels_; }
    const VelocitySlider& velocity() const { return velocity_; }
    bool velocityEnabled() const { return !control_.on; }
    std::string velocityText() const { return velocityBoxText(velocity_, control_); }
    // Keys drawn red: the notes of the sequence.
    bool keyLit(int note) const;
    Rgb keyFill(int note) const { return keyLit(note) ? kHighlightRed : plainKeyFill(note); }

    // Dialog commands.
    void pressChannel(int buttonNumber);
    void moveVelocity(int position);
    void setSelection(std::vector<std::size_t> selected, std::optional<std::size_t> current) {
        list_.setSelection(std::move(selected), current);
    }
    void moveUp();
    void moveDown();
    void insert();
    void removeSelected();
    // A left press on key note: the note goes into the sequence; gives its note-on for the
    // audition output, or nothing when the press is refused (64 notes).
    std::vector<std::uint8_t> pressKey(int note);
    // The left release: the key's note-off.
    std::vector<std::uint8_t> releaseKey(int note) const;

    UserSequenceAdvanced openAdvanced();
    // "Close": time-out and flags into the working record, then the controls are
    // refreshed, which leaves the editor changed.
    void closeAdvanced(const UserSequenceAdvanced& advanced);
    // Closed by its window's close box or by hide: nothing is written, the editor is left
    // changed all the same.
    void advancedDropped() { markChanged(); }

private:
    std::uint8_t soundingVelocity() const;
    void listChanged(bool changed);

    UserSequenceBlock* block_;
    Prompter* prompter_;
    SequenceList list_;
    ChannelButtons channels_;
    VelocitySlider velocity_;
    VelocityControl control_;
};

} // namespace trimbelo
