/*
 * Turns levels into MIDI messages for one record. playLevel picks a handler from the record's code
 * and body: chords and drums compare the level with trigger windows, while scales, sequences and
 * controllers map it to a step and fill in message templates. The handlers keep state between
 * calls, so messages go out on a change and not on each call. A time-out comes in by the same path
 * as a level, with kTimeoutCode in its place, and it silences the sound but keeps enough state to
 * stop an immediate replay.
 */
#include "audition/AuditionPlayer.h"

#include "document/UserSequenceBlocks.h"
#include "functions/RangeBody.h"
#include "functions/ScaleTable.h"

#include <algorithm>

namespace trimbelo {

namespace {

bool inRange(std::uint8_t v, std::uint8_t lo, std::uint8_t hi) {
    return v >= lo && v <= hi;
}

// A time-out counts as outside the window, so callers handle it on the same path as a level that
// has left.
bool inWindow(const TriggerBlock& block, int level) {
    return level != kTimeoutCode && block.triggerLow <= level && level <= block.triggerHigh;
}

// A note byte that goes out as a MIDI data byte; anything above 127 (the placeholder
// 130, or a transposed note past the top) is not sent.
std::optional<std::uint8_t> playableNote(int note) {
    if (note < 0 || note > 127) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(note);
}

// Offsets in the block copy, counted from its code byte.
constexpr std::size_t kBlockNoteCount = 4;
constexpr std::size_t kBlockFirstNote = 5;

} // namespace

int auditionLevel(int sliderPosition) {
    const int p = std::clamp(sliderPosition, 0, 100);
    // Integer form of the rounding: position 50 gives (12700 + 100) / 200 = 64, and 100 gives
    // 25500 / 200 = 127.
    return (254 * p + 100) / 200; // trunc(p / 100 x 127 + 0.5)
}

const UserSequenceBlock* userSequenceBlockOf(const ConfigurationDocument& doc,
                                             std::span<const std::uint8_t> record) {
    const std::optional<int> n = userSequenceBlockOf(record);
    return n ? &doc.userSequenceBlocks[static_cast<std::size_t>(*n)] : nullptr;
}

AuditionPlayer::AuditionPlayer(std::span<const std::uint8_t> record, const UserSequenceBlock* block,
                               MidiSink& sink, AuditionTimer& timer)
    : sink_(sink), timer_(timer) {
    // A record shorter than a slot leaves zeros behind it, and a longer one is cut to the slot
    // size.
    std::copy_n(record.begin(), std::min(record.size(), record_.size()), record_.begin());
    if (block != nullptr) {
        hasBlock_ = true;
        block_[0] = block->code;
        block_[1] = block->length;
        // Code and length take the first two bytes, so the body fills the rest of the slot and
        // must hold at least that many bytes.
        std::copy_n(block->body.begin(), block_.size() - 2, block_.begin() + 2);
    }
}

// Only forgets the state: no off messages are sent and the timer is left as it is.
void AuditionPlayer::reset() {
    chordSounding_ = false;
    drumSounding_ = false;
    multipleSounding_.fill(false);
    scale_ = StepState{};
    sequence_ = StepState{};
    controller_ = StepState{};
}

bool AuditionPlayer::sounding() const {
    return chordSounding_ || drumSounding_ || scale_.sounding || sequence_.sounding ||
           controller_.sounding ||
           std::any_of(multipleSounding_.begin(), multipleSounding_.end(),
                       [](bool b) { return b; });
}

void AuditionPlayer::playLevel(int level) {
    const std::uint8_t code = SocketFunctionRecord(record_).code();
    // Must come before the wider 0x10-0x2F test, which would otherwise take multiple chords for a
    // single chord or drum.
    if (inRange(code, 0x10, 0x1F) && isMultipleChord(record_)) {
        playMultipleChords(level);
    } else if (inRange(code, 0x10, 0x2F)) {
        if (isDrum(record_)) {
            playDrum(level);
        } else {
            playChord(level);
        }
    } else if (inRange(code, 0x50, 0x5F) && !isController(record_)) {
        if (isUserSequence(record_)) {
            playUserSequence(level);
        } else {
            playScale(level);
        }
    }
}

void AuditionPlayer::playChord(int level) {
    TriggerBlock block;
    if (readTriggerBlocks(record_, std::span(&block, 1)) == 1) {
        playTriggerBlock(block, chordSounding_, level);
    }
}

void AuditionPlayer::playDrum(int level) {
    TriggerBlock block;
    if (readTriggerBlocks(record_, std::span(&block, 1)) != 1) {
        return;
    }
    // A drum hit has no off messages and no timer. Leaving the window only arms it for the next
    // hit.
    if (!inWindow(block, level)) {
        drumSounding_ = false;
    } else if (!drumSounding_) {
        send(block.onMessages);
        drumSounding_ = true;
    }
}

void AuditionPlayer::playMultipleChords(int level) {
    // Blocks beyond the fourth, or one that runs past the record, are not played.
    std::array<TriggerBlock, kMaxMultipleChordBlocks> blocks;
    const std::size_t count = readTriggerBlocks(record_, blocks);
    // Blocks have a sounding flag each, so overlapping windows can sound together, but they share
    // the one timer.
    for (std::size_t i = 0; i < count; ++i) {
        playTriggerBlock(blocks[i], multipleSounding_[i], level);
    }
}

void AuditionPlayer::playScale(int level) {
    const bool reverse = (readRangeBody(record_).flags & range::kFlagReverse) != 0;
    playSteps(scale_, level, reverse, StepSource::Scale);
}

void AuditionPlayer::playUserSequence(int level) {
    // The record's reverse flag is not consulted for user sequences; they are read forwards.
    playSteps(sequence_, level, false, StepSource::Sequence);
}

void AuditionPlayer::playController(int level) {
    const bool reverse = (readRangeBody(record_).flags & range::kFlagReverse) != 0;
    playSteps(controller_, level, reverse, StepSource::Value);
}

void AuditionPlayer::playTriggerBlock(const TriggerBlock& block, bool& sounding, int level) {
    if (inWindow(block, level)) {
        // Moving about inside the window neither repeats the on messages nor restarts the timer.
        if (!sounding) {
            send(block.onMessages);
            sounding = true;
            startTimer();
        }
        return;
    }
    // Reached on leaving the window and on a time-out. Because the flag survives a time-out, the
    // off messages go out a second time when the level later leaves the window.
    if (sounding) {
        send(block.offMessages);
        // After a time-out the chord stays "sounding" so that it plays again only once the
        // stimulus has left the window and come back.
        if (level != kTimeoutCode) {
            sounding = false;
        }
        stopTimer();
    }
}

void AuditionPlayer::playSteps(StepState& state, int level, bool readReverse, StepSource source) {
    if (level == kTimeoutCode) {
        releaseStep(state, true);
        return;
    }
    const RangeBody body = readRangeBody(record_);
    // The window bounds are on a doubled scale: levels 0-127 become 0-254, or 256 down to 2 when
    // reversed.
    int x = 2 * level;
    if (readReverse) {
        x = 256 - x;
    }
    // Both bounds are exclusive, so an x equal to levelLow or levelHigh is already outside and
    // releases the step.
    if (!(body.levelLow < x && x < body.levelHigh)) {
        releaseStep(state, false);
        return;
    }
    // The divisor is the full scale and not the window's width. With levelLow 0 and 8 steps, level
    // 64 gives x = 128 and step 128 * 8 / 256 = 4.
    const int step = (x - body.levelLow) * body.stepCount / 256;
    // Also holds after a time-out, which keeps previousStep: the level has to reach another step
    // or leave the window before something plays again.
    if (step == state.previousStep) {
        return;
    }
    const auto note = source == StepSource::Scale      ? scaleNote(step)
                      : source == StepSource::Sequence ? sequenceNote(step)
                                                       : stepValue(step);
    if (!note) {
        // A step with no playable note is silent: the sounding note ends, none starts.
        releaseStep(state, false);
        // releaseStep has just set this to -1. Storing the silent step makes further moves within
        // it return early.
        state.previousStep = step;
        return;
    }
    state.currentNote = *note;
    // The off group goes before the on group, and both are built while previousNote still holds
    // the last note played, so the templates can refer to the old and the new note. For that
    // reason previousNote is updated last. The off group is sent even when nothing sounds yet;
    // previousNote is then 0 after a reset.
    send(buildTemplateGroup(body.offTemplates, state.previousNote, state.currentNote, levels_));
    stopTimer();
    send(buildTemplateGroup(body.onTemplates, state.previousNote, state.currentNote, levels_));
    state.sounding = true;
    startTimer();
    state.previousStep = step;
    state.previousNote = state.currentNote;
}

void AuditionPlayer::releaseStep(StepState& state, bool timedOut) {
    if (state.sounding) {
        // With no current value, template references to it produce no byte; only the previous note
        // can be named here.
        send(buildTemplateGroup(readRangeBody(record_).offTemplates, state.previousNote,
                                std::nullopt, levels_));
        stopTimer();
        // sounding stays true after a time-out, so leaving the window later sends the off group
        // again and clears the step.
        if (!timedOut) {
            state.sounding = false;
        }
    }
    // After a time-out the step is kept, so moving within it plays nothing.
    if (!timedOut) {
        state.previousStep = -1;
    }
}

std::optional<std::uint8_t> AuditionPlayer::scaleNote(int step) const {
    const RangeBody body = readRangeBody(record_);
    const auto entry = ScaleTable::entry(body.noteTable, std::size_t{body.firstStep} +
                                                             static_cast<std::size_t>(step));
    if (!entry) {
        return std::nullopt;
    }
    // The transposition is applied in int, so an entry of 120 moved up by 12 gives 132 and is
    // dropped instead of wrapping.
    return playableNote(*entry + body.transpose);
}

std::optional<std::uint8_t> AuditionPlayer::sequenceNote(int step) const {
    if (!hasBlock_) {
        return std::nullopt;
    }
    const RangeBody body = readRangeBody(record_);
    const std::size_t index = std::size_t{body.firstStep} + static_cast<std::size_t>(step);
    // Only the block's notes are played; the bytes behind the last one mean nothing.
    const std::size_t at = kBlockFirstNote + index;
    // The note count limits the index and the slot size limits the offset. With firstStep 2, step
    // 3 is index 5 at offset 10, and it plays only if the count is at least 6.
    if (index >= block_[kBlockNoteCount] || at >= block_.size()) {
        return std::nullopt;
    }
    const std::uint8_t entry = block_[at];
    // Tested before transposing, since a transposition of -12 would turn 130 into the playable
    // 118.
    if (entry > 127) { // the placeholder of an unfilled entry
        return std::nullopt;
    }
    return playableNote(entry + body.transpose);
}

std::optional<std::uint8_t> AuditionPlayer::stepValue(int step) const {
    // No table is involved: the value is the step number counted from firstStep, and past 127
    // there is none.
    return playableNote(readRangeBody(record_).firstStep + step);
}

void AuditionPlayer::send(std::span<const std::uint8_t> bytes) {
    // Send failures while playing are ignored: the state moves on as if they went out.
    if (!bytes.empty()) {
        (void)sink_.send(bytes);
    }
}

void AuditionPlayer::startTimer() {
    const std::uint8_t timeout = SocketFunctionRecord(record_).timeout();
    // The time-out byte counts tenths of a second: 20 gives 2000 ms. With the off bit set the
    // timer is not started, and the sound lasts until the level moves on.
    if ((timeout & kTimeoutOffBit) == 0) {
        timer_.start(std::chrono::milliseconds(std::int64_t{timeout} * 100));
    }
}

void AuditionPlayer::stopTimer() {
    // Same test as in startTimer, so a record without a time-out leaves the timer alone
    // altogether.
    if ((SocketFunctionRecord(record_).timeout() & kTimeoutOffBit) == 0) {
        timer_.stop();
    }
}

} // namespace trimbelo
