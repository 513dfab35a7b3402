/*
 * Edits one chord between a socket record and the dialog. Load turns the record's first block into
 * a note list plus trigger settings, the key and chord-list handlers change that list, and
 * buildRecord writes it back as a single block. Handlers that change the notes also refresh the
 * channel lamps and mark the model changed, while picking a channel or velocity only sets what the
 * next note will get.
 */
#include "editors/chord/ChordModel.h"

#include "common/Format.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "functions/NoteNames.h"

namespace trimbelo {

namespace {
constexpr std::size_t kOnLengthOffset = 7;
constexpr std::size_t kOnMessagesOffset = 8;

bool isNoteListCode(std::uint8_t code) {
    return code >= 0x10 && code <= 0x2F;
}

// The on messages of the record's first block, never past the record.
std::span<const std::uint8_t> firstBlockNoteOns(std::span<const std::uint8_t> slot) {
    const SocketFunctionRecord record(slot);
    const auto bytes = record.bytes();
    if (bytes.size() <= kOnMessagesOffset) {
        return {};
    }
    const std::size_t onLength = record.byte(kOnLengthOffset);
    const std::size_t available = bytes.size() - kOnMessagesOffset;
    // The stated length is capped by what the record really holds: a 20-byte record has 12 message
    // bytes at most, even if it states 24.
    return bytes.subspan(kOnMessagesOffset, std::min(onLength, available));
}
} // namespace

LoadOutcome ChordModel::Load(int socket, SocketSlot& workingRecord,
                             const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    int seed = VelocitySlider::kDefault;
    notes_.clear();
    if (isNoteListCode(SocketFunctionRecord(workingRecord).code())) {
        trigger_ = readChordTrigger(workingRecord);
        // Every note becomes a note-on on its channel; only the first block is read.
        const ChordNotes read = ChordNotes::fromMessages(firstBlockNoteOns(workingRecord));
        for (const ChordNote& n : read.notes()) {
            // Rebuilding the status makes every entry a note-on, so 0x83 becomes 0x93. Later
            // lookups compare the whole status byte and would miss the note otherwise.
            notes_.append(ChordNote{noteOnStatus(n.channel()), n.note, n.velocity});
        }
        if (!notes_.empty()) {
            seed = notes_[0].velocity;
        }
        clearChanged();
    } else {
        trigger_ = ChordTrigger{};
        markChanged();
    }
    bringUpToDate(seed);
    return LoadOutcome::Loaded;
}

// Sets the controls from the loaded chord: the first entry decides the channel, and the seed (the
// first note's velocity, or the slider default) decides the velocity.
void ChordModel::bringUpToDate(int velocitySeed) {
    predefined_.bringUpToDate(notes_);
    channels_.press(notes_[0].channel());
    velocity_.move(velocitySeed);
    lightChordChannels(notes_, channels_);
}

void ChordModel::selectChannel(int channel) {
    channels_.press(channel);
}

void ChordModel::selectRoot(int entry) {
    if (predefined_.selectRoot(entry, notes_, noteOnStatus(currentChannel()),
                               velocity_.position())) {
        predefinedSelectionChanged();
    }
}

void ChordModel::selectType(int type) {
    if (predefined_.selectType(type, notes_, noteOnStatus(currentChannel()),
                               velocity_.position())) {
        predefinedSelectionChanged();
    }
}

void ChordModel::predefinedSelectionChanged() {
    lightChordChannels(notes_, channels_);
    markChanged();
}

void ChordModel::pressKey(int note) {
    if (note < 0 || note > kHighestNote) {
        return;
    }
    // The toggle matches note and status together, so a key held on channel 1 gains a second entry
    // when pressed with channel 2 current, if there is room.
    notes_.toggle(noteOnStatus(currentChannel()), note, velocity_.position());
    lightChordChannels(notes_, channels_);
    markChanged();
    predefined_.showCustom();
}

void ChordModel::pickVelocity(int note) {
    if (const ChordNote* n = notes_.find(note, noteOnStatus(currentChannel()))) {
        velocity_.move(n->velocity);
    }
}

ChordAdvanced ChordModel::openAdvanced() {
    ChordAdvancedSettings s;
    s.direction = trigger_.direction;
    // The cast drops the fraction: a threshold of 62.8 is handed over as 62.
    s.threshold = ThresholdSlider::open(switchedSocket(), static_cast<int>(trigger_.threshold));
    s.timeout = TimeoutSlider::withTenths(trigger_.timeout);
    return ChordAdvanced(s, changedFlag());
}

void ChordModel::closeAdvanced(const ChordAdvanced& advanced) {
    const ChordAdvancedSettings& s = advanced.settings();
    trigger_.direction = s.direction;
    trigger_.threshold = static_cast<float>(s.threshold.position());
    trigger_.timeout = s.timeout.timeout();
}

Result ChordModel::buildRecord(Prompter& prompter) {
    if (notes_.empty()) {
        showError(prompter, std::string(texts::kNoNoteSelected), std::string(texts::kChordCaption));
        return Result::Failed;
    }
    SocketSlot& slot = record();
    const std::size_t onLength = kNoteMessageSize * notes_.size();
    slot[kCodeOffset] = noteListCode(socket());
    // The length leaves out the code and itself. It counts the time-out (1), the window (4) and
    // two list lengths (2), then the equally long on and off lists: five notes give 2 * 15 + 7 =
    // 37, and eight give 55.
    slot[kLengthOffset] = static_cast<std::uint8_t>(2 * onLength + 7);
    slot[kTimeoutOffset] = encodeTimeout(trigger_.timeout);
    writeChordBlock(slot, kFirstTriggerBlockOffset,
                    chordTriggerWindow(trigger_.direction, trigger_.threshold), notes_);
    return Result::Success;
}

std::string ChordModel::describeText() const {
    std::string text(texts::kChordDescription);
    // No channel is -1, so the first note always names its channel.
    int previousChannel = -1;
    for (const ChordNote& n : notes_.notes()) {
        const std::string name(pitchClassName(n.note));
        // The channel is written only where it differs from the previous note's: notes on channels
        // 1, 1, 2, 1 name it at the first, third and fourth.
        if (n.channel() != previousChannel) {
            text += formatText(texts::kChordDescriptionChannel, n.channel() + 1, name,
                               noteOctave(n.note));
        } else {
            text += formatText(texts::kChordDescriptionNote, name, noteOctave(n.note));
        }
        previousChannel = n.channel();
    }
    return text;
}

} // namespace trimbelo
