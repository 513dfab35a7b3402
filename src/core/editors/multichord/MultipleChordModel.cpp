#include "editors/multichord/MultipleChordModel.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "editors/common/TriggerThreshold.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr int kTriggerMargin = 7;
constexpr int kReleaseMargin = 12;
constexpr std::uint8_t kNewTimeout = 0x8A; // off, 1.0 s kept

std::uint8_t levelByte(int level) {
    // Clamps before narrowing, since a negative level would otherwise wrap to a large byte.
    return static_cast<std::uint8_t>(std::clamp(level, 0, kMaxLevel));
}
} // namespace

TriggerWindow multipleChordWindow(int point) {
    // Point 42 triggers in 35-49 and releases outside 30-54; point 5 has both low edges held at 0.
    // The release band reaches 5 levels further on each side unless clamped.
    return TriggerWindow{levelByte(point - kTriggerMargin), levelByte(point + kTriggerMargin),
                         levelByte(point - kReleaseMargin), levelByte(point + kReleaseMargin)};
}

void spreadTriggerPoints(std::array<MultipleChordEntry, kMultipleChordCount>& chords) {
    const int n = static_cast<int>(std::count_if(
        chords.begin(), chords.end(), [](const MultipleChordEntry& c) { return c.enabled; }));
    const int step = (2 * kMaxLevel + (n + 1)) / (2 * (n + 1));
    int k = 0;
    for (MultipleChordEntry& c : chords) {
        if (c.enabled) {
            c.point = ++k * step;
        }
    }
}

LoadOutcome MultipleChordModel::Load(int socket, SocketSlot& workingRecord,
                                     const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    chords_ = {};
    timeout_ = 0;
    std::size_t read = 0;
    if (isMultipleChord(workingRecord)) {
        // Blocks are taken in the record's own frame (each 6 + onLength + offLength
        // bytes); at most four, each of at most eight notes.
        std::array<TriggerBlock, kMultipleChordCount> blocks{};
        read = readTriggerBlocks(workingRecord, blocks);
        for (std::size_t i = 0; i < read; ++i) {
            // Blocks fill the entries from the front. As disabled chords are not written, a record
            // built from chords 0 and 2 loads as chords 0 and 1.
            chords_[i].enabled = true;
            // Undoes the margin of multipleChordWindow: a low edge of 35 gives point 42.
            chords_[i].point = blocks[i].triggerLow + kTriggerMargin;
            chords_[i].notes = ChordNotes::fromMessages(blocks[i].onMessages);
        }
    }
    // A multiple chord record that yields no block is handled like a slot with another function:
    // it gets the new-function defaults.
    if (read > 0) {
        timeout_ = SocketFunctionRecord(workingRecord).timeout();
        clearChanged();
    } else {
        chords_ = {};
        timeout_ = kNewTimeout;
        for (MultipleChordEntry& c : chords_) {
            // The disabled chords get notes as well, so a chord enabled later starts with C major
            // instead of an empty set.
            c.notes.setCMajor();
        }
        chords_[0].enabled = true;
        chords_[1].enabled = true;
        spreadTriggerPoints(chords_);
        // The defaults are not in the slot yet, so they count as a change to apply.
        markChanged();
    }
    // Comes after the entries are filled, because it sets the controls from the first note of the
    // entry shown.
    displayChord(0);
    return LoadOutcome::Loaded;
}

void MultipleChordModel::bringUpToDate() {
    MultipleChordEntry& shown = displayedEntry();
    predefined_.bringUpToDate(shown.notes);
    // The first note's channel button is clicked: notes added go there as note-ons.
    status_ = noteOnStatus(shown.notes[0].channel());
    channels_.press(currentChannel());
    velocity_.move(shown.notes[0].velocity);
    lightChordChannels(shown.notes, channels_);
}

void MultipleChordModel::selectChannel(int channel) {
    channels_.press(channel);
    status_ = noteOnStatus(channels_.current());
}

void MultipleChordModel::selectRoot(int entry) {
    if (predefined_.selectRoot(entry, displayedEntry().notes, status_, velocity_.position())) {
        predefinedSelectionChanged();
    }
}

void MultipleChordModel::selectType(int type) {
    if (predefined_.selectType(type, displayedEntry().notes, status_, velocity_.position())) {
        predefinedSelectionChanged();
    }
}

void MultipleChordModel::predefinedSelectionChanged() {
    lightChordChannels(displayed().notes, channels_);
    enableDisplayedIfOff();
    markChanged();
}

// A disabled chord can be displayed and edited; the edit itself enables it. Displaying the same
// chord again is done for bringUpToDate, which resets channel and velocity from its first note.
void MultipleChordModel::enableDisplayedIfOff() {
    if (!displayed().enabled) {
        // As ticking its "Chord Enabled" box does; that cannot warn.
        displayedEntry().enabled = true;
        displayChord(displayed_);
        // The enabled count has grown, so every enabled chord's point moves, not just this one's.
        spreadTriggerPoints(chords_);
        markChanged();
    }
}

void MultipleChordModel::setChordEnabled(int chord, bool ticked, Prompter& prompter) {
    if (chord < 0 || chord >= kMultipleChordCount) {
        return;
    }
    MultipleChordEntry& entry = chords_[static_cast<std::size_t>(chord)];
    if (ticked) {
        entry.enabled = true;
        displayChord(chord);
    } else {
        entry.enabled = false;
        const auto first = std::find_if(chords_.begin(), chords_.end(),
                                        [](const MultipleChordEntry& c) { return c.enabled; });
        if (first == chords_.end()) {
            showWarning(prompter, std::string(texts::kNoChordEnabled),
                        std::string(texts::kMultipleChordCaption));
            entry.enabled = true;
            return;
        }
        if (chord == displayed_) {
            displayChord(static_cast<int>(first - chords_.begin()));
        }
    }
    spreadTriggerPoints(chords_);
    markChanged();
}

void MultipleChordModel::displayChord(int chord) {
    if (chord < 0 || chord >= kMultipleChordCount) {
        return;
    }
    displayed_ = chord;
    bringUpToDate();
}

void MultipleChordModel::pressKey(int note) {
    if (note < 0 || note > kHighestNote) {
        return;
    }
    displayedEntry().notes.toggle(status_, note, velocity_.position());
    lightChordChannels(displayed().notes, channels_);
    markChanged();
    enableDisplayedIfOff();
    // Comes last because enabling the chord runs bringUpToDate, which sets the predefined lists
    // from the notes and would replace the custom entry.
    predefined_.showCustom();
}

void MultipleChordModel::pickVelocity(int note) {
    // Looks the note up with the current status, so a note held on another channel leaves the
    // slider alone.
    if (const ChordNote* n = displayed().notes.find(note, status_)) {
        velocity_.move(n->velocity);
    }
}

MultipleChordAdvanced MultipleChordModel::openAdvanced() {
    MultipleChordAdvancedSettings s;
    const int point = displayed().point;
    s.pointPercent = wholePercentOfLevel(point);
    s.threshold.move(s.pointPercent);
    // Only the nearest enabled chord on each side limits the threshold: with points 42 and 84, the
    // first chord may go up to level 84 - 12 = 72, turned into percent. Without a neighbour the
    // slider's own limit stays.
    for (int i = displayed_ - 1; i >= 0; --i) {
        if (chords_[static_cast<std::size_t>(i)].enabled) {
            s.lowLimit = truncatedPercentOfLevel(chords_[static_cast<std::size_t>(i)].point +
                                                 kReleaseMargin);
            break;
        }
    }
    for (int i = displayed_ + 1; i < kMultipleChordCount; ++i) {
        if (chords_[static_cast<std::size_t>(i)].enabled) {
            s.highLimit = truncatedPercentOfLevel(chords_[static_cast<std::size_t>(i)].point -
                                                  kReleaseMargin);
            break;
        }
    }
    s.timeout = TimeoutSlider::atPosition(decodeTimeout(timeout_));
    return MultipleChordAdvanced(s, changedFlag());
}

void MultipleChordModel::closeAdvanced(const MultipleChordAdvanced& advanced) {
    const MultipleChordAdvancedSettings& s = advanced.settings();
    // Converts the percent back to a level. The points are not spread again here, which would
    // overwrite the one just chosen.
    displayedEntry().point = nearestLevelOfPercent(s.threshold.position());
    timeout_ = encodeTimeout(s.timeout.timeout());
}

Result MultipleChordModel::buildRecord(Prompter& prompter) {
    const auto caption = std::string(texts::kMultipleChordCaption);
    if (std::none_of(chords_.begin(), chords_.end(),
                     [](const MultipleChordEntry& c) { return c.enabled; })) {
        showError(prompter, std::string(texts::kNoChordEnabled), caption);
        return Result::Failed;
    }
    if (std::any_of(chords_.begin(), chords_.end(),
                    [](const MultipleChordEntry& c) { return c.enabled && c.notes.empty(); })) {
        showError(prompter, std::string(texts::kNoNoteSelected), caption);
        return Result::Failed;
    }
    SocketSlot& slot = record();
    slot[kCodeOffset] = multipleChordCode(socket());
    slot[kTimeoutOffset] = timeout_;
    std::size_t offset = kFirstTriggerBlockOffset;
    for (const MultipleChordEntry& c : chords_) {
        if (c.enabled) {
            offset = writeChordBlock(slot, offset, multipleChordWindow(c.point), c.notes);
        }
    }
    slot[kLengthOffset] = static_cast<std::uint8_t>(offset - 2);
    return Result::Success;
}

std::string MultipleChordModel::describeText() const {
    return std::string(texts::kMultipleChordDescription);
}

} // namespace trimbelo
