/*
 * Builds six complete configuration documents in code, without reading a file. Each example
 * function makes one Builder, which starts from a new document, and then calls it once for each
 * socket, program or data block it wants to fill. The calls write straight into the document's
 * slots and tables. The closing call to finish works out what depends on the whole document,
 * namely the program map and the socket descriptions, and hands the document over. The editors'
 * inputs are created once and shared by all six examples.
 */
#include "examples/ExampleConfigurations.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "document/NameLists.h"
#include "document/ProgramMap.h"
#include "editors/chord/ChordNotes.h"
#include "editors/chord/ChordTrigger.h"
#include "editors/controller/ControllerRecord.h"
#include "editors/digitaloutput/DigitalOutputRecord.h"
#include "editors/drum/DrumRecord.h"
#include "editors/framework/EditorSet.h"
#include "editors/framework/FrameworkCallback.h"
#include "editors/multichord/MultipleChordModel.h"
#include "editors/scale/ScaleRecord.h"
#include "editors/usersequence/UserSequenceRecord.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace trimbelo {

namespace {

constexpr int kScaleMajor = 1;
constexpr int kScalePentatonic = 4;
constexpr int kChordMinor = 1;
constexpr int kChordSeventh = 4;
constexpr std::uint8_t kTimeoutOffKept = 0x8A; // no time-out, 1.0 s kept
constexpr int kNoteC3 = 60;
constexpr int kNoteC5 = 84;
constexpr int kControllerModulation = 1;
constexpr int kControllerExpression = 11;
constexpr int kGmPiano = 0;
constexpr int kGmStrings = 48;

// Turns the 1-based number of a proportional socket into a slot index. The proportional sockets
// follow the switched ones, so with eight switched sockets proportional(1) is slot 8 and
// proportional(8) is slot 15.
int proportional(int n) { // 1-8
    return kSwitchedSocketCount + n - 1;
}

int rootEntry(int pitchClass) { // 0 = C
    return kRootEntryC + pitchClass;
}

// Owns one document while an example is put together. It can produce a single result: finish moves
// the document out and leaves doc_ null, so no other method may be called after it.
class Builder {
public:
    Builder(std::string_view title, std::string_view description)
        : doc_(std::make_unique<ConfigurationDocument>()) {
        newConfiguration(*doc_);
        doc_->title.assign(title);
        doc_->description.assign(description);
    }

    // The index is not checked, so callers must pass a socket number that the slots array has,
    // switched sockets first.
    SocketSlot& slot(int socket) { return doc_->slots[static_cast<std::size_t>(socket)]; }

    void drum(int socket, int sound, int velocity) {
        // The whole new record goes in first; the sound and velocity are stored afterwards so that
        // they replace the bytes it starts with.
        writeNewDrumRecord(socket, slot(socket));
        slot(socket)[drum::kSound] = static_cast<std::uint8_t>(sound);
        slot(socket)[drum::kVelocity] = static_cast<std::uint8_t>(velocity);
    }

    // Writes a note-list record with a single trigger block. The code and time-out go in directly,
    // writeChordBlock adds the block and returns the offset just past it, and the length is worked
    // out from that offset.
    void chord(int socket, int type, int pitchClass, int channel) {
        ChordNotes notes;
        notes.setPredefined(type, rootEntry(pitchClass), noteOnStatus(channel), 100);
        SocketSlot& s = slot(socket);
        s[kCodeOffset] = noteListCode(socket);
        s[kTimeoutOffset] = kTimeoutOffKept;
        const std::size_t end =
            writeChordBlock(s, kFirstTriggerBlockOffset,
                            chordTriggerWindow(TriggerDirection::Falling, 50.0f), notes);
        // The stored length leaves out the first two bytes of the record, so a record that ends at
        // offset 20 stores 18. recordProblem checks the same relation and readers use it to find
        // the record's end.
        s[kLengthOffset] = static_cast<std::uint8_t>(end - 2);
    }

    // Chords (type, pitch class) at evenly spread points of a proportional socket.
    void multipleChords(int socket, std::initializer_list<std::pair<int, int>> chords,
                        int channel) {
        SocketSlot& s = slot(socket);
        s[kCodeOffset] = multipleChordCode(socket);
        s[kTimeoutOffset] = kTimeoutOffKept;
        std::size_t offset = kFirstTriggerBlockOffset;
        // Dividing by one more than the number of chords keeps the last point below the top of the
        // range. Four chords give 127 / 5 = 25 and the points 25, 50, 75 and 100. An empty list
        // does not divide by zero; it only writes no blocks.
        const int step = 127 / (static_cast<int>(chords.size()) + 1);
        int point = step;
        for (const auto& [type, pitchClass] : chords) {
            ChordNotes notes;
            notes.setPredefined(type, rootEntry(pitchClass), noteOnStatus(channel), 100);
            // Blocks lie end to end: the offset returned for one chord is where the next one
            // starts, and after the loop it marks the end of the record. The chords must together
            // fit in the slot.
            offset = writeChordBlock(s, offset, multipleChordWindow(point), notes);
            point += step;
        }
        s[kLengthOffset] = static_cast<std::uint8_t>(offset - 2);
    }

    void scale(int socket, int scaleNumber, int lowNote, int highNote, int channel) {
        ScaleRecordFields fields;
        // Looks up which part of the scale's table lies between the two notes. The record stores a
        // first index and a count rather than the notes themselves.
        const auto range = scaleIndexRange(scaleNumber, 0, lowNote, highNote);
        fields.scale = scaleNumber;
        fields.firstIndex = range ? range->first : 0;
        // Both ends of the range count, hence the + 1: first index 21 and last index 35 give 15
        // notes. When no range is found the record falls back to one note at index 0, so the count
        // is not zero.
        fields.noteCount = range ? range->last - range->first + 1 : 1;
        fields.channel = channel;
        writeScaleRecord(socket, fields, slot(socket));
    }

    void controller(int socket, ControllerMessageKind kind, int number, int channel) {
        ControllerRecordFields fields;
        fields.kind = kind;
        fields.controllerNumber = number;
        fields.channels = {channel};
        writeControllerRecord(socket, fields, slot(socket));
    }

    // Fills a sequence block of the document with the tune and then writes the socket record that
    // plays it. The block must be complete before the commit, which takes the step count and table
    // code from it. Two sockets given the same blockNumber would share one block, and the later
    // tune would overwrite the earlier one.
    void userSequence(int socket, int blockNumber, std::initializer_list<int> tune, int channel) {
        UserSequenceBlock& block = doc_->userSequenceBlocks[static_cast<std::size_t>(blockNumber)];
        // A tune longer than a block can hold is cut; the test inside the loop stops the copy
        // after this many notes, and the count and length bytes are set to match.
        const std::size_t count = std::min(tune.size(), kUserSequenceMaxNotes);
        std::size_t i = kUserSequenceNotesOffset;
        for (const int note : tune) {
            if (i == kUserSequenceNotesOffset + count) {
                break;
            }
            block.body[i++] = static_cast<std::uint8_t>(note);
        }
        block.body[kUserSequenceCountOffset] = static_cast<std::uint8_t>(count);
        // The length covers the bytes in front of the notes as well as the notes.
        block.length = static_cast<std::uint8_t>(kUserSequenceNotesOffset + count);
        block.inUse = 1;
        writeNewUserSequenceRecord(socket, blockNumber, slot(socket));
        // The velocity keeps the defaults of NoteVelocity; only the channel is chosen here.
        UserSequenceVoice voice;
        voice.channel = channel;
        commitUserSequenceRecord(block, voice, slot(socket));
    }

    void digitalOutput(int socket, int channel, int note) {
        writeNewDigitalOutput(socket, slot(socket));
        setDigitalOutputChannel(slot(socket), channel);
        setDigitalOutputNote(slot(socket), note);
    }

    void program(int channel, int program) {
        // Only the table row is changed; finish carries it over into the program map block.
        ProgramMapRow& row = doc_->programMap[static_cast<std::size_t>(channel)];
        row.used = 1;
        row.program = static_cast<std::uint8_t>(program);
    }

    void additionalData(std::initializer_list<std::uint8_t> bytes) {
        // Replaces the start of the additional data and leaves the bytes after it alone. The list
        // must not be longer than the array it is copied into.
        std::copy(bytes.begin(), bytes.end(), doc_->additionalData.begin());
    }

    // Ends the build. The program map comes from the rows set by program, and the descriptions
    // come from the finished records, so everything must have been written to the document before
    // this call.
    ExampleConfiguration finish(std::string fileName, const EditorModelInputs& inputs) {
        buildProgramMap(*doc_);
        parseProgramMap(*doc_);
        EditorSet editors(inputs);
        editors.describeAll(*doc_);
        // Cleared last, so that nothing done while building or describing leaves the document
        // marked as changed.
        doc_->modified = 0;
        return {std::move(fileName), std::move(doc_)};
    }

private:
    std::unique_ptr<ConfigurationDocument> doc_;
};

// General MIDI percussion numbers.
constexpr int kBassDrum = 36;
constexpr int kSnare = 38;
constexpr int kClosedHiHat = 42;
constexpr int kOpenHiHat = 46;
constexpr int kLowFloorTom = 41;
constexpr int kHighTom = 50;
constexpr int kCrash = 49;
constexpr int kRide = 51;
constexpr int kHandClap = 39;

ExampleConfiguration drumKit(const EditorModelInputs& inputs) {
    Builder b(texts::kExampleDrumKitTitle, texts::kExampleDrumKitDescription);
    // Indexed by socket in the loop below, so it needs at least kSwitchedSocketCount entries. The
    // first, the bass drum, is struck harder than the others, at 120 instead of 100.
    const int sounds[] = {kBassDrum,    kSnare,   kClosedHiHat, kOpenHiHat,
                          kLowFloorTom, kHighTom, kCrash,       kRide};
    for (int s = 0; s < kSwitchedSocketCount; ++s) {
        b.drum(s, sounds[s], s == 0 ? 120 : 100);
    }
    return b.finish("drum-kit.VRZ", inputs);
}

ExampleConfiguration scales(const EditorModelInputs& inputs) {
    Builder b(texts::kExampleScalesTitle, texts::kExampleScalesDescription);
    b.scale(proportional(1), kScaleMajor, kNoteC3, kNoteC5, 0);
    b.scale(proportional(2), kScalePentatonic, kNoteC3, kNoteC5, 0);
    b.program(0, kGmPiano);
    return b.finish("scales.VRZ", inputs);
}

ExampleConfiguration beginnerChords(const EditorModelInputs& inputs) {
    Builder b(texts::kExampleChordsTitle, texts::kExampleChordsDescription);
    // The chords of C major: I, ii, iii, IV, V, vi, V7, and I an octave on.
    constexpr int kMajor = kChordTypeMajor;
    const std::pair<int, int> chords[] = {{kMajor, 0},        {kChordMinor, 2}, {kChordMinor, 4},
                                          {kMajor, 5},        {kMajor, 7},      {kChordMinor, 9},
                                          {kChordSeventh, 7}, {kMajor, 0}};
    // Takes one pair for each switched socket, in order; a pair holds the chord type and the pitch
    // class, so {kChordMinor, 2} on socket 1 is D minor.
    for (int s = 0; s < kSwitchedSocketCount; ++s) {
        b.chord(s, chords[s].first, chords[s].second, 0);
    }
    b.program(0, kGmPiano);
    return b.finish("beginner-chords.VRZ", inputs);
}

// Uses sequence block 0 for the 30 notes of the tune, so the record committed for the first
// proportional socket has 30 steps.
ExampleConfiguration odeToJoy(const EditorModelInputs& inputs) {
    Builder b(texts::kExampleTuneTitle, texts::kExampleTuneDescription);
    // The theme of the last movement of Beethoven's ninth symphony, one note per step.
    b.userSequence(proportional(1), 0, {64, 64, 65, 67, 67, 65, 64, 62, 60, 60, 62, 64, 64, 62, 62,
                                        64, 64, 65, 67, 67, 65, 64, 62, 60, 60, 62, 64, 62, 60, 60},
                   0);
    b.program(0, kGmPiano);
    return b.finish("ode-to-joy.VRZ", inputs);
}

ExampleConfiguration expression(const EditorModelInputs& inputs) {
    Builder b(texts::kExampleExpressionTitle, texts::kExampleExpressionDescription);
    b.controller(proportional(1), ControllerMessageKind::Controller, kControllerModulation, 0);
    // Pitch bend and aftertouch messages carry no controller number, so 0 is passed in its place
    // here and for the fourth socket.
    b.controller(proportional(2), ControllerMessageKind::PitchBend, 0, 0);
    b.controller(proportional(3), ControllerMessageKind::Controller, kControllerExpression, 0);
    b.controller(proportional(4), ControllerMessageKind::Aftertouch, 0, 0);
    b.program(0, kGmStrings);
    return b.finish("expression.VRZ", inputs);
}

// Covers the seven kinds that classifyRecord can return besides None, one socket for each: three
// on switched sockets and four on proportional ones. The remaining sockets stay as the new
// configuration left them.
ExampleConfiguration everyKind(const EditorModelInputs& inputs) {
    Builder b(texts::kExampleEveryKindTitle, texts::kExampleEveryKindDescription);
    b.chord(0, kChordTypeMajor, 0, 0);
    b.drum(1, kHandClap, 100);
    b.digitalOutput(2, 0, 72);
    b.scale(proportional(1), kScaleMajor, kNoteC3, kNoteC5, 0);
    b.controller(proportional(2), ControllerMessageKind::Controller, kControllerModulation, 0);
    b.userSequence(proportional(3), 0, {60, 62, 64, 65, 67, 69, 71, 72}, 0);
    b.multipleChords(
        proportional(4),
        {{kChordTypeMajor, 0}, {kChordTypeMajor, 5}, {kChordTypeMajor, 7}, {kChordMinor, 9}}, 0);
    b.program(0, kGmPiano);
    b.additionalData({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}); // General MIDI on
    return b.finish("every-kind.VRZ", inputs);
}

} // namespace

std::vector<ExampleConfiguration> buildExampleConfigurations(const NameList& percussion,
                                                             const NameList& controllers) {
    // These two locals serve every example below, so they must be declared before inputs and stay
    // alive until the last finish has run.
    WorkingCopies working;
    DefaultAnswerPrompter prompter;
    const EditorModelInputs inputs{percussion, controllers, working, prompter};
    std::vector<ExampleConfiguration> examples;
    examples.push_back(drumKit(inputs));
    examples.push_back(scales(inputs));
    examples.push_back(beginnerChords(inputs));
    examples.push_back(odeToJoy(inputs));
    examples.push_back(expression(inputs));
    examples.push_back(everyKind(inputs));
    return examples;
}

} // namespace trimbelo
