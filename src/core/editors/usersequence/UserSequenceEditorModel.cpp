/*
 * Runs the user sequence editor over a working block, which holds the notes, and a working record.
 * Load comes first: it attaches the record and fills the block from the document. List edits then
 * change the block at once, while channel and velocity stay in the model until buildRecord commits
 * them. The advanced dialog shares the live velocity control but gets its own copy of the
 * time-out, which closeAdvanced writes back.
 */
#include "editors/usersequence/UserSequenceEditorModel.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "document/UserSequenceBlocks.h"
#include "editors/usersequence/SequenceNotes.h"
#include "editors/usersequence/UserSequenceRecord.h"
#include "functions/RangeBody.h"

namespace trimbelo {

namespace {
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kNoteOff = 0x80;
constexpr int kMaxNote = 127;
} // namespace

void UserSequenceAdvanced::defaults() {
    edit().reset(true);
    resetVelocityControl();
}

std::string UserSequenceAdvanced::timeoutTextOfPosition(int position) {
    // Qualified because the class's own timeoutText, which takes no argument, would hide the free
    // function.
    return trimbelo::timeoutText(position * TimeoutSlider::kTenthsPerPosition);
}

UserSequenceEditorModel::UserSequenceEditorModel(UserSequenceBlock& workingBlock,
                                                 Prompter& prompter)
    : block_(&workingBlock), prompter_(&prompter), list_(workingBlock) {}

LoadOutcome UserSequenceEditorModel::Load(int socket, SocketSlot& workingRecord,
                                          const ConfigurationDocument& document) {
    attach(socket, workingRecord);
    if (const auto n = userSequenceBlockOf(workingRecord)) {
        *block_ = document.userSequenceBlocks[static_cast<std::size_t>(*n)];
        // The block's code is what the record will name: keep it the block's own number.
        block_->code = static_cast<std::uint8_t>(kCodeUserSequenceBlock + *n);
        const UserSequenceVoice voice = readUserSequenceVoice(workingRecord);
        setFromNoteVelocity(voice.velocity, velocity_, control_);
        channels_.pressAlone(voice.channel);
        // Done after the block is filled, since setBlock checks the selection against the block's
        // note count.
        list_.setBlock(*block_);
        clearChanged();
        return LoadOutcome::Loaded;
    }
    const auto free = findFreeUserSequenceBlock(document);
    if (!free) {
        // Reached before the block or the record's contents are written, so both stay as they
        // were.
        showError(*prompter_, std::string(texts::kNoFreeUserSequenceBlock),
                  std::string(texts::kUserSequenceMessageCaption));
        return LoadOutcome::CancelRequested;
    }
    *block_ = document.userSequenceBlocks[static_cast<std::size_t>(*free)];
    // Overwrites the copied block's code, count, length and first notes. The record below is given
    // the same block number, so the two refer to each other.
    makeNewSequenceBlock(*block_, *free);
    writeNewUserSequenceRecord(socket, *free, workingRecord);
    velocity_.move(VelocitySlider::kDefault);
    control_ = VelocityControl{};
    channels_.pressAlone(0);
    list_.setBlock(*block_);
    // The new sequence exists only in the working copies so far, so the editor starts out changed,
    // unlike after opening an existing one.
    markChanged();
    return LoadOutcome::Loaded;
}

Result UserSequenceEditorModel::buildRecord(Prompter& prompter) {
    // Placeholders count as entries here, so a list holding nothing else still passes. The test
    // comes before the commit, so a failure leaves the record untouched.
    if (sequenceNoteCount(*block_) == 0) {
        showError(prompter, std::string(texts::kNoNoteSelected),
                  std::string(texts::kUserSequenceMessageCaption));
        return Result::Failed;
    }
    commitUserSequenceRecord(
        *block_, UserSequenceVoice{channels_.current(), noteVelocity(velocity_, control_)},
        record());
    return Result::Success;
}

std::string UserSequenceEditorModel::describeText() const {
    return describeUserSequence(noteVelocity(velocity_, control_));
}

bool UserSequenceEditorModel::keyLit(int note) const {
    return sequenceContains(*block_, note);
}

void UserSequenceEditorModel::pressChannel(int buttonNumber) {
    channels_.pressAlone(ChannelButtons::channelOfButton(buttonNumber));
    markChanged();
}

void UserSequenceEditorModel::moveVelocity(int position) {
    velocity_.move(position);
    markChanged();
}

void UserSequenceEditorModel::listChanged(bool changed) {
    // A refused operation, such as moving the first entry up, leaves the changed flag as it was.
    if (changed) {
        markChanged();
    }
}

void UserSequenceEditorModel::moveUp() {
    listChanged(list_.moveUp());
}

void UserSequenceEditorModel::moveDown() {
    listChanged(list_.moveDown());
}

void UserSequenceEditorModel::insert() {
    listChanged(list_.insert(*prompter_));
}

void UserSequenceEditorModel::removeSelected() {
    listChanged(list_.removeSelected());
}

std::uint8_t UserSequenceEditorModel::soundingVelocity() const {
    // Under velocity control the keyboard plays at the default velocity.
    return static_cast<std::uint8_t>(control_.on ? VelocitySlider::kDefault : velocity_.position());
}

std::vector<std::uint8_t> UserSequenceEditorModel::pressKey(int note) {
    // The range test must come before the cast, which would turn 300 into note 44. A press the
    // list refuses returns no message, so nothing sounds for it.
    if (note < 0 || note > kMaxNote ||
        !list_.enterNote(static_cast<std::uint8_t>(note), *prompter_)) {
        return {};
    }
    markChanged();
    // The status byte joins message type and zero-based channel: channel 3 gives 0x93.
    return {static_cast<std::uint8_t>(kNoteOn | channels_.current()),
            static_cast<std::uint8_t>(note), soundingVelocity()};
}

std::vector<std::uint8_t> UserSequenceEditorModel::releaseKey(int note) const {
    if (note < 0 || note > kMaxNote) {
        return {};
    }
    return {static_cast<std::uint8_t>(kNoteOff | channels_.current()),
            static_cast<std::uint8_t>(note), soundingVelocity()};
}

UserSequenceAdvanced UserSequenceEditorModel::openAdvanced() {
    // Read from the record at each opening, so the dialog shows what the last closeAdvanced wrote
    // and nothing from a dropped dialog.
    const Timeout timeout = decodeTimeout(record()[kTimeoutOffset]);
    return UserSequenceAdvanced(TimeoutSlider::atPosition(timeout), changedFlag(), control_);
}

void UserSequenceEditorModel::closeAdvanced(const UserSequenceAdvanced& advanced) {
    const TimeoutSlider& t = advanced.settings();
    // Converts slider steps to tenths of a second: at 0.5 s a step, position 3 becomes 15.
    record()[kTimeoutOffset] =
        encodeTimeout(Timeout{t.on(), t.position() * TimeoutSlider::kTenthsPerPosition});
    // The off state goes into the flags as well as the time-out byte, and both must agree. The
    // whole byte is replaced, so other flags in it are cleared.
    record()[range::kFlags] = t.on() ? 0 : range::kFlagsTimeoutOff;
    markChanged();
}

} // namespace trimbelo
