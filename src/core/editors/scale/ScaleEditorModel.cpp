#include "editors/scale/ScaleEditorModel.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "functions/ScaleTable.h"

#include <algorithm>
#include <utility>

namespace trimbelo {

namespace {
int keyboardNote(int note) {
    return std::clamp(note, kScaleKeyboardLowNote, kScaleKeyboardHighNote);
}
} // namespace

void ScaleAdvanced::setTimeoutOn(bool on) {
    state_->timeout.setOn(on);
    markChanged();
}

void ScaleAdvanced::setDecreasing(bool decreasing) {
    state_->decreasing = decreasing;
    markChanged();
}

void ScaleAdvanced::defaults() {
    // The time-out goes back to off here, where the multiple chord dialog's defaults switch it on.
    state_->timeout.reset(false);
    resetVelocityControl();
    state_->decreasing = false;
    markChanged();
}

void ScaleEditorModel::setDefaults() {
    const ScaleRecordFields d;
    levelLow_ = d.levelLow;
    levelHigh_ = d.levelHigh;
    // Notes 60 to 83 span two octaves of keys, C to B. They are set directly, not derived from the
    // indices as in Load.
    lowNote_ = 60;
    highNote_ = 83;
    firstIndex_ = d.firstIndex;
    noteCount_ = d.noteCount;
    scale_ = d.scale;
    key_ = d.key;
    velocity_.move(VelocitySlider::kDefault);
    advanced_ = ScaleAdvancedState{};
    channels_.pressAlone(d.channel);
}

LoadOutcome ScaleEditorModel::Load(int socket, SocketSlot& workingRecord,
                                   const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    // Drops a drag still open from an earlier load, so later mouse moves cannot alter the new
    // range.
    dragging_ = false;
    const auto f = readScaleRecord(workingRecord);
    // A slot without a readable scale record starts from the defaults and counts as changed,
    // because they are not stored yet.
    if (!f) {
        setDefaults();
        markChanged();
        return LoadOutcome::Loaded;
    }
    levelLow_ = f->levelLow;
    levelHigh_ = f->levelHigh;
    scale_ = f->scale;
    key_ = f->key;
    firstIndex_ = f->firstIndex;
    noteCount_ = f->noteCount;
    // The record stores indices into the scale, so scale, key and index must be set before the end
    // notes can be worked out.
    lowNote_ = scaleNote(scale_, firstIndex_, key_);
    highNote_ = scaleNote(scale_, f->lastIndex(), key_);
    advanced_.timeout = TimeoutSlider::withTenths(Timeout{f->timeoutOn, f->timeoutValue});
    advanced_.decreasing = f->decreasing;
    setFromNoteVelocity(f->velocity, velocity_, advanced_.velocityControl);
    channels_.pressAlone(f->channel);
    clearChanged();
    return LoadOutcome::Loaded;
}

ScaleRecordFields ScaleEditorModel::fields() const {
    ScaleRecordFields f;
    f.levelLow = levelLow_;
    f.levelHigh = levelHigh_;
    f.firstIndex = firstIndex_;
    f.noteCount = noteCount_;
    f.scale = scale_;
    f.key = static_cast<std::uint8_t>(key_);
    f.channel = channels_.current();
    f.velocity = noteVelocity(velocity_, advanced_.velocityControl);
    f.timeoutOn = advanced_.timeout.on();
    f.timeoutValue = static_cast<std::uint8_t>(advanced_.timeout.tenths());
    f.decreasing = advanced_.decreasing;
    return f;
}

Result ScaleEditorModel::buildRecord(Prompter& prompter) {
    // A drag may run leftwards and leave highNote_ below lowNote_, so the ends are put in order
    // first.
    const int low = std::min(lowNote_, highNote_);
    const int high = std::max(lowNote_, highNote_);
    const auto range = scaleIndexRange(scale_, key_, low, high);
    // There is no range when no scale note lies between the ends, as after a drag over a single
    // key outside the scale. The members then keep their values and the slot is not written.
    if (!range) {
        showError(prompter, std::string(texts::kNoNoteSelected), std::string(texts::kScaleCaption));
        return Result::Failed;
    }
    lowNote_ = low;
    highNote_ = high;
    firstIndex_ = range->first;
    // Both ends count: indices 14 to 27 make 14 notes. This must be stored before fields() is
    // called below, as it reads these members.
    noteCount_ = range->last - range->first + 1;
    writeScaleRecord(socket(), fields(), record());
    return Result::Success;
}

std::string ScaleEditorModel::describeText() const {
    return describeScale(fields());
}

bool ScaleEditorModel::keyLit(int note) const {
    if (note < std::min(lowNote_, highNote_) || note > std::max(lowNote_, highNote_)) {
        return false;
    }
    const auto notes = ScaleTable::notes(scale_);
    // The table's notes are shifted by the key: with key 2, table note 60 lights key 62.
    return std::any_of(notes.begin(), notes.end(),
                       [&](std::uint8_t n) { return n + key_ == note; });
}

void ScaleEditorModel::pressChannel(int buttonNumber) {
    channels_.pressAlone(ChannelButtons::channelOfButton(buttonNumber));
    markChanged();
}

void ScaleEditorModel::selectScale(int scale, int keyEntry) {
    // Only the scale and key change here; the end notes stay, and buildRecord fits the new scale
    // into them.
    scale_ = std::clamp(scale, 0, kScaleCount - 1);
    key_ = std::clamp(keyEntry, 0, 11);
    markChanged();
}

void ScaleEditorModel::moveVelocity(int position) {
    velocity_.move(position);
    markChanged();
}

void ScaleEditorModel::beginRangeDrag(int note) {
    dragging_ = true;
    // Only the starting end moves on the press; highNote_ keeps its old value until the drag
    // reaches another key.
    lowNote_ = keyboardNote(note);
    lastDragKey_ = lowNote_;
    key_ %= 12;
    outsideMoves_ = 0;
}

bool ScaleEditorModel::dragOntoKey(int note) {
    const int n = keyboardNote(note);
    // Moves within the same key are ignored, so true means that the range got a new end.
    if (!dragging_ || n == lastDragKey_) {
        return false;
    }
    highNote_ = n;
    lastDragKey_ = n;
    return true;
}

void ScaleEditorModel::endRangeDrag() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // The change is marked once on release, not for each key passed.
    markChanged();
}

void ScaleEditorModel::endRangeAt(int note) {
    beginRangeDrag(lowNote_);
    highNote_ = keyboardNote(note);
    endRangeDrag();
}

int ScaleEditorModel::dragOutsideKeys(int x, int frameWidth) {
    // Acts on every second move only, which halves the pace: the first move after the press
    // returns 0, the second can act. The counter stands still while no drag is on.
    if (!dragging_ || ++outsideMoves_ % 2 != 0) {
        return 0;
    }
    if (x >= frameWidth - kScaleDragEdge) {
        // Past an edge the range runs to the end of the keyboard on that side, and the result
        // gives the direction: 1 right, -1 left.
        highNote_ = kScaleKeyboardHighNote;
        return 1;
    }
    if (x <= kScaleDragEdge) {
        highNote_ = kScaleKeyboardLowNote;
        return -1;
    }
    return 0;
}

} // namespace trimbelo
