#pragma once

#include "editors/common/ChannelButtons.h"
#include "editors/common/TimeoutSlider.h"
#include "editors/common/VelocitySlider.h"
#include "editors/framework/EditorModel.h"
#include "editors/keyboard/KeyColours.h"
#include "editors/scale/ScaleRecord.h"
#include "editors/scale/VelocityControl.h"

namespace trimbelo {

// The notes of the scale keyboard, the ends a range can be dragged to.
inline constexpr int kScaleKeyboardLowNote = 24;
inline constexpr int kScaleKeyboardHighNote = 108;
// A drag that leaves the keys within this many pixels of a frame edge scrolls the keys.
inline constexpr int kScaleDragEdge = 10;

// What the advanced dialog edits; the dialog acts on the editor's own copy at once.
struct ScaleAdvancedState {
    TimeoutSlider timeout = TimeoutSlider::withTenths(Timeout{});
    bool decreasing = false;
    VelocityControl velocityControl;
};

// The advanced dialog ("Advanced Scale Properties"). Every control changes the editor at
// once; "Close" and closing the window only end the dialog.
class ScaleAdvanced : public VelocityControlGroup {
public:
    ScaleAdvanced(ScaleAdvancedState& state, ChangedFlag& changed)
        : VelocityControlGroup(state.velocityControl, changed), state_(&state) {}

    int timeoutPosition() const { return state_->timeout.position(); }
    std::string timeoutText() const { return state_->timeout.text(); }
    bool timeoutOn() const { return state_->timeout.on(); }
    bool decreasing() const { return state_->decreasing; }

    // The slider sets the time-out without marking the editor changed; the other controls
    // mark it.
    void moveTimeout(int position) { state_->timeout.move(position); }
    void setTimeoutOn(bool on);
    void setDecreasing(bool decreasing);
    // "Defaults": time-out off at 1.0 s, velocity control off from socket 1, increasing.
    void defaults();

private:
    ScaleAdvancedState* state_;
};

// The scale editor (kind 4): a predefined scale in a key over a note range dragged on the
// keyboard, one channel, a fixed or socket-controlled velocity.
class ScaleEditorModel : public EditorModel {
public:
    EditorKind kind() const override { return EditorKind::Scale; }
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    Result buildRecord(Prompter& prompter) override;
    std::string describeText() const override;

    // What the dialog shows.
    int scale() const { return scale_; }
    int keyEntry() const { return key_ % 12; }
    bool keyListEnabled() const { return scale_ != 0; }
    const ChannelButtons& channels() const { return channels_; }
    const VelocitySlider& velocity() const { return velocity_; }
    bool velocityEnabled() const { return !advanced_.velocityControl.on; }
    std::string velocityText() const {
        return velocityBoxText(velocity_, advanced_.velocityControl);
    }
    int lowNote() const { return lowNote_; }
    int highNote() const { return highNote_; }
    bool dragging() const { return dragging_; }
    // Keys drawn red: scale notes (plus key) between the two ends of the range.
    bool keyLit(int note) const;
    Rgb keyFill(int note) const { return keyLit(note) ? kHighlightRed : plainKeyFill(note); }

    // Dialog commands.
    void pressChannel(int buttonNumber);
    // A selection change in the key or the scale list (scale 0-15, key entry 0-11).
    void selectScale(int scale, int keyEntry);
    void moveVelocity(int position);

    // The keyboard's range drag: a left press starts it on a note, moving onto another key
    // makes that key the other end (true when the keys must be redrawn at once), the
    // release ends it.
    void beginRangeDrag(int note);
    bool dragOntoKey(int note);
    void endRangeDrag();
    // The pointer moved over the dialog outside the keys during a drag, at x in dialog
    // pixels with the keyboard frame frameWidth wide. Every second such move is looked at:
    // near the right edge the range runs to 108 and the keys scroll one white key right
    // (+1), near the left edge to 24 and left (-1); otherwise 0.
    int dragOutsideKeys(int x, int frameWidth);
    // A key's accessible press: the range's other end moves to that key, as a drag from
    // the range's start ending there would (also onto the start itself: a one-key range).
    void endRangeAt(int note);

    ScaleAdvanced openAdvanced() { return ScaleAdvanced(advanced_, changedFlag()); }
    // The advanced dialog has ended: the controls are refreshed, which marks the editor
    // changed even when nothing was touched.
    void advancedClosed() { markChanged(); }

    // The state as a record's fields (first index and note count as last committed).
    ScaleRecordFields fields() const;

private:
    void setDefaults();

    std::uint8_t levelLow_ = 5;
    std::uint8_t levelHigh_ = 254;
    int lowNote_ = 60;
    int highNote_ = 83;
    int firstIndex_ = 60;
    int noteCount_ = 24;
    int scale_ = 0;
    int key_ = 0;
    ChannelButtons channels_;
    VelocitySlider velocity_;
    ScaleAdvancedState advanced_;
    bool dragging_ = false;
    int lastDragKey_ = -1;
    int outsideMoves_ = 0;
};

} // namespace trimbelo
