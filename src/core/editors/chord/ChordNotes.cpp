#include "editors/chord/ChordNotes.h"

#include "common/Texts.h"
#include "functions/NoteNames.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr std::size_t kPredefinedNotes = 5;
// Each row is the chord on C. The largest shift is 11, so the highest note reached is 72 + 11 =
// 83, within the MIDI range.
constexpr std::array<std::array<std::uint8_t, kPredefinedNotes>, kChordTypeCount> kChords{{
    {48, 60, 64, 67, 72}, // Major
    {48, 60, 63, 67, 72}, // Minor
    {48, 60, 63, 66, 72}, // Dim
    {48, 60, 64, 68, 72}, // Aug
    {48, 60, 64, 67, 70}, // 7th
    {48, 60, 64, 67, 71}, // Major7th
    {48, 60, 63, 66, 69}, // Dim7th
}};
constexpr std::uint8_t kDefaultVelocity = 100;
constexpr std::uint8_t kStatusBitsCleared = 0x8F;
} // namespace

std::string_view chordTypeName(int type) {
    static constexpr std::array<std::string_view, kChordTypeCount> kNames{
        texts::kChordMajor,   texts::kChordMinor,        texts::kChordDim,       texts::kChordAug,
        texts::kChordSeventh, texts::kChordMajorSeventh, texts::kChordDimSeventh};
    if (type < 0 || type >= kChordTypeCount) {
        return {};
    }
    return kNames[static_cast<std::size_t>(type)];
}

std::string_view rootEntryName(int entry) {
    if (entry == kCustomChordEntry) {
        return texts::kCustomChord;
    }
    if (entry < 0 || entry >= kRootEntryCount) {
        return {};
    }
    return pitchClassName(entry - 1);
}

bool ChordNotes::operator==(const ChordNotes& other) const {
    const auto mine = notes();
    const auto theirs = other.notes();
    return std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end());
}

bool ChordNotes::append(const ChordNote& note) {
    if (full()) {
        return false;
    }
    notes_[count_++] = note;
    return true;
}

ChordNotes::Toggle ChordNotes::toggle(std::uint8_t status, int note, int velocity) {
    // Testing before decrementing lets the unsigned index reach 0 without wrapping, and an empty
    // list skips the loop.
    for (std::size_t i = count_; i-- > 0;) {
        if (notes_[i].note == note && notes_[i].status == status) {
            // Closes the gap by moving later entries down one place, which keeps their order. The
            // ranges overlap, but a forward copy is valid because the destination starts before
            // the source.
            std::copy(notes_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      notes_.begin() + static_cast<std::ptrdiff_t>(count_),
                      notes_.begin() + static_cast<std::ptrdiff_t>(i));
            --count_;
            return Toggle::Removed;
        }
    }
    // Velocity is kept at 1 or more because MIDI treats a note-on with velocity 0 as a note-off.
    const ChordNote added{status, static_cast<std::uint8_t>(std::clamp(note, 0, 127)),
                          static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))};
    return append(added) ? Toggle::Added : Toggle::Refused;
}

void ChordNotes::setPredefined(int type, int rootEntry, std::uint8_t status, int velocity) {
    const auto t = static_cast<std::size_t>(std::clamp(type, 0, kChordTypeCount - 1));
    // Entry 0 has no root and is raised to 1, which is C. Entry 8 gives a shift of 7, so C major
    // becomes 55, 67, 71, 74, 79.
    const int shift = std::clamp(rootEntry, 1, kRootEntryCount - 1) - 1;
    clear();
    for (const std::uint8_t n : kChords[t]) {
        append(ChordNote{status, static_cast<std::uint8_t>(n + shift),
                         static_cast<std::uint8_t>(std::clamp(velocity, 1, 127))});
    }
}

void ChordNotes::setCMajor() {
    setPredefined(kChordTypeMajor, kRootEntryC, kNoteOnStatus, kDefaultVelocity);
}

bool ChordNotes::holdsChannel(int channel) const {
    const auto all = notes();
    return std::any_of(all.begin(), all.end(),
                       [&](const ChordNote& n) { return n.channel() == channel; });
}

const ChordNote* ChordNotes::find(int note, std::uint8_t status) const {
    for (const ChordNote& n : notes()) {
        if (n.note == note && n.status == status) {
            return &n;
        }
    }
    return nullptr;
}

ChordNotes ChordNotes::fromMessages(std::span<const std::uint8_t> messages) {
    ChordNotes notes;
    // Adding on the left avoids an unsigned underflow for short input. Seven bytes give two notes,
    // and the odd last byte is dropped.
    for (std::size_t i = 0; i + kNoteMessageSize <= messages.size() && !notes.full();
         i += kNoteMessageSize) {
        notes.append(ChordNote{messages[i], messages[i + 1], messages[i + 2]});
    }
    return notes;
}

std::vector<std::uint8_t> ChordNotes::noteOnMessages() const {
    std::vector<std::uint8_t> out;
    for (const ChordNote& n : notes()) {
        out.insert(out.end(), {n.status, n.note, n.velocity});
    }
    return out;
}

std::vector<std::uint8_t> ChordNotes::noteOffMessages() const {
    std::vector<std::uint8_t> out;
    for (const ChordNote& n : notes()) {
        // Masking with 0x8F keeps the channel: 0x93 becomes 0x83.
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(n.status & kStatusBitsCleared), n.note, n.velocity});
    }
    return out;
}

Rgb ChordNotes::keyFill(int note, int currentChannel) const {
    Rgb fill = plainKeyFill(note);
    for (const ChordNote& n : notes()) {
        if (n.note != note) {
            continue;
        }
        const bool current = n.channel() == currentChannel;
        // Without a note on the current channel, the last matching note in the list sets the tint.
        fill = chordNoteTint(current, n.velocity);
        if (current) {
            break;
        }
    }
    return fill;
}

void lightChordChannels(const ChordNotes& notes, ChannelButtons& buttons) {
    buttons.lampsOff();
    for (int c = 0; c < kChannelButtonCount; ++c) {
        buttons.setLamp(c, notes.holdsChannel(c));
    }
}

std::size_t writeChordBlock(SocketSlot& slot, std::size_t offset, const TriggerWindow& window,
                            const ChordNotes& notes) {
    const std::vector<std::uint8_t> on = notes.noteOnMessages();
    const std::vector<std::uint8_t> off = notes.noteOffMessages();
    // Four window bytes and two list lengths make the 6. Three notes give 6 + 9 + 9 = 24, so a
    // block at offset 3 ends at 27.
    const std::size_t size = 6 + on.size() + off.size();
    // Checked before the first write, so a block that is too long leaves the slot untouched.
    if (offset + size > slot.size()) {
        return offset;
    }
    auto out = slot.begin() + static_cast<std::ptrdiff_t>(offset);
    *out++ = window.triggerLow;
    *out++ = window.triggerHigh;
    *out++ = window.releaseLow;
    *out++ = window.releaseHigh;
    *out++ = static_cast<std::uint8_t>(on.size());
    // The copy returns the position behind the note-ons, where the note-off length goes next.
    out = std::copy(on.begin(), on.end(), out);
    *out++ = static_cast<std::uint8_t>(off.size());
    std::copy(off.begin(), off.end(), out);
    return offset + size;
}

} // namespace trimbelo
