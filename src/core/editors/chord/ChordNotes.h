#pragma once

#include "editors/common/ChannelButtons.h"
#include "editors/keyboard/KeyColours.h"
#include "functions/SocketFunctionRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace trimbelo {

inline constexpr std::size_t kMaxChordNotes = 8;
inline constexpr int kHighestNote = 127;
inline constexpr std::uint8_t kNoteOnStatus = 0x90;
inline constexpr std::uint8_t kNoteOffStatus = 0x80;
inline constexpr std::size_t kNoteMessageSize = 3;

constexpr std::uint8_t noteOnStatus(int channel) {
    return static_cast<std::uint8_t>(kNoteOnStatus | (channel & 0x0F));
}

// One note of a chord, as its note-on message holds it.
struct ChordNote {
    std::uint8_t status = kNoteOnStatus; // 0x90 + channel
    std::uint8_t note = 0;
    std::uint8_t velocity = 100;
    int channel() const { return status & 0x0F; }
    bool operator==(const ChordNote&) const = default;
};

// The pre-defined chords of the type list, and the root list ("Custom Chord", then the
// twelve pitch classes).
inline constexpr int kChordTypeCount = 7;
inline constexpr int kRootEntryCount = 13;
inline constexpr int kCustomChordEntry = 0;
inline constexpr int kRootEntryC = 1;
inline constexpr int kChordTypeMajor = 0;
std::string_view chordTypeName(int type);
std::string_view rootEntryName(int entry);

// The trigger and release windows of one trigger block.
struct TriggerWindow {
    std::uint8_t triggerLow = 0;
    std::uint8_t triggerHigh = 0;
    std::uint8_t releaseLow = 0;
    std::uint8_t releaseHigh = 0;
    bool operator==(const TriggerWindow&) const = default;
};

// Up to eight notes in the order they were chosen: the chord of the chord editor and each
// chord of the multiple chord editor.
class ChordNotes {
public:
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == kMaxChordNotes; }
    std::span<const ChordNote> notes() const { return std::span(notes_).first(count_); }
    const ChordNote& operator[](std::size_t i) const { return notes_[i]; }
    bool operator==(const ChordNotes& other) const;

    void clear() { count_ = 0; }
    // Appends when fewer than eight notes are held.
    bool append(const ChordNote& note);

    enum class Toggle { Removed, Added, Refused };
    // A key press: removes the last entry with this note and status (later entries move
    // up), or appends (status, note, velocity) when fewer than eight are held.
    Toggle toggle(std::uint8_t status, int note, int velocity);

    // The pre-defined chord of a type (0-6) and root entry (1-12): five notes, the table's
    // C chord moved up by entry - 1 semitones, all with this status and velocity.
    void setPredefined(int type, int rootEntry, std::uint8_t status, int velocity);
    // C major on channel 1 at velocity 100: 48, 60, 64, 67, 72.
    void setCMajor();

    bool holdsChannel(int channel) const;
    // The first note on this key with this status, if any.
    const ChordNote* find(int note, std::uint8_t status) const;

    // Reads up to eight whole three-byte messages; the status bytes are kept as they
    // stand.
    static ChordNotes fromMessages(std::span<const std::uint8_t> messages);

    // The note-on messages in order, and the matching note-offs (status bits 4-6
    // cleared: 0x80 + channel, same note and velocity).
    std::vector<std::uint8_t> noteOnMessages() const;
    std::vector<std::uint8_t> noteOffMessages() const;

    // A key's fill: the plain colour, tinted by every note on the key (a note on the
    // current channel wins and ends the search).
    Rgb keyFill(int note, int currentChannel) const;

private:
    std::array<ChordNote, kMaxChordNotes> notes_{};
    std::size_t count_ = 0;
};

// The "In use:" lamps of a chord: lit for every channel that holds a note, off for the
// others.
void lightChordChannels(const ChordNotes& notes, ChannelButtons& buttons);

// Writes one trigger block (window, note-ons, note-offs) at offset; gives the offset
// behind it. A block that would not fit the slot is not written (the offset is given
// back unchanged).
std::size_t writeChordBlock(SocketSlot& slot, std::size_t offset, const TriggerWindow& window,
                            const ChordNotes& notes);

} // namespace trimbelo
