/*
 * Edits the trigger and release windows of a drum record through one threshold slider and a
 * direction. The constructor derives both from the record; the commands then write the record in
 * place and set the changed flag. Record and flag are held by pointer, so both must outlive this
 * object.
 */
#include "editors/drum/DrumAdvanced.h"

#include "editors/drum/DrumRecord.h"

namespace trimbelo {

DrumAdvanced::DrumAdvanced(SocketSlot& record, bool switchedSocket, ChangedFlag& changed)
    : record_(&record), changed_(&changed) {
    const SocketSlot& r = *record_;
    const bool rising = r[drum::kTriggerLow] > 0;
    // Windows 64-127 and 0-64 both open at level 64, the first Rising, the second Falling. A
    // stored byte above kMaxLevel is capped before it becomes a percentage.
    const int level =
        std::min<int>(rising ? r[drum::kTriggerLow] : r[drum::kTriggerHigh], kMaxLevel);
    threshold_ = ThresholdSlider::open(switchedSocket, wholePercentOfLevel(level));
    direction_ = rising ? TriggerDirection::Rising : TriggerDirection::Falling;
}

void DrumAdvanced::moveThreshold(int position) {
    if (!threshold_.enabled()) {
        return;
    }
    threshold_.move(position);
    SocketSlot& r = *record_;
    // Uses the slider's position after the move, not the argument, so the record follows what the
    // slider shows.
    const auto level = static_cast<std::uint8_t>(nearestLevelOfPercent(threshold_.position()));
    if (r[drum::kTriggerLow] > 0) {
        r[drum::kTriggerLow] = level;
        r[drum::kReleaseLow] = level;
    } else {
        r[drum::kTriggerHigh] = level;
        r[drum::kReleaseHigh] = level;
    }
    changed_->set();
}

void DrumAdvanced::rising() {
    SocketSlot& r = *record_;
    // The high ends must be copied down before kMaxLevel overwrites them: 0-64 becomes 64-127.
    if (r[drum::kTriggerHigh] < kMaxLevel) {
        r[drum::kTriggerLow] = r[drum::kTriggerHigh];
        r[drum::kTriggerHigh] = kMaxLevel;
        r[drum::kReleaseLow] = r[drum::kReleaseHigh];
        r[drum::kReleaseHigh] = kMaxLevel;
    }
    direction_ = TriggerDirection::Rising;
    changed_->set();
}

void DrumAdvanced::falling() {
    SocketSlot& r = *record_;
    // Turns 64-127 into 0-64. Without this test a window already starting at 0 would collapse to
    // 0-0.
    if (r[drum::kTriggerLow] > 0) {
        r[drum::kTriggerHigh] = r[drum::kTriggerLow];
        r[drum::kTriggerLow] = 0;
        r[drum::kReleaseHigh] = r[drum::kReleaseLow];
        r[drum::kReleaseLow] = 0;
    }
    direction_ = TriggerDirection::Falling;
    changed_->set();
}

void DrumAdvanced::defaults() {
    SocketSlot& r = *record_;
    r[drum::kTriggerLow] = 0;
    r[drum::kTriggerHigh] = drum::kNewLevel;
    r[drum::kReleaseLow] = 0;
    r[drum::kReleaseHigh] = drum::kNewLevel;
    // The socket type is not stored, so it is recovered from the slider, which is disabled for a
    // switched socket.
    threshold_ = ThresholdSlider::open(!threshold_.enabled(), ThresholdSlider::kDefaultPercent);
    direction_ = TriggerDirection::Falling;
    changed_->set();
}

} // namespace trimbelo
