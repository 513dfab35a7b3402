/*
 * Checks the writer and reader of Standard MIDI Files. The tests pin the conversion from time to
 * ticks, compare one small file byte for byte, and read a longer one back to see that its events
 * survive. The last test gives the reader hand-made tracks, both a valid one in running status and
 * broken ones that it must refuse with an error.
 */
#include "performance/StandardMidiFile.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// 480 ticks to a quarter note of 500000 microseconds make 960 a second. Times go to the nearest
// tick, not down.
TEST(StandardMidiFileTest, TicksAre960ASecond) {
    EXPECT_EQ(midiFileTick(0us), 0u);
    EXPECT_EQ(midiFileTick(500ms), 480u); // a quarter note at 120 bpm
    EXPECT_EQ(midiFileTick(1s), 960u);
    EXPECT_EQ(midiFileTick(1ms), 1u);   // 0.96 rounds up
    EXPECT_EQ(midiFileTick(520us), 0u); // 0.4992 rounds down
}

TEST(StandardMidiFileTest, WritesFormat0WithTempoAndEndOfTrack) {
    const std::vector<TimedMessages> messages = {{0ms, {0x90, 60, 100}}};
    const Bytes file = writeStandardMidiFile(messages);
    // The division 0x01E0 is 480. The track length of 15 counts the deltas too: 7 bytes for the
    // tempo, 4 for the note and 4 for the end of track.
    const Bytes expected = {
        'M', 'T',  'h',  'd', 0, 0, 0,  6, 0,    0,    0, 1,    0x01, 0xE0, 'M',
        'T', 'r',  'k',  0,   0, 0, 15, 0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, // tempo 500000
        0,   0x90, 60,   100,                                               //
        0,   0xFF, 0x2F, 0};
    EXPECT_EQ(file, expected);
}

TEST(StandardMidiFileTest, ReadsBackWhatWasWritten) {
    // The last time is tick 192000, which is 190080 after the one before. At seven bits a byte
    // that delta takes three bytes.
    const std::vector<TimedMessages> messages = {
        {0ms, {0xB0, 0x7B, 0x00, 0xC1, 0x05, 0xF0, 0x43, 0x10, 0xF7}},
        {250ms, {0x90, 60, 100, 0x90, 64, 100}},
        {2000ms, {0xD2, 0x40}},
        {200000ms, {0x80, 60, 0, 0xE0, 0x00, 0x40}}, // a delta of several bytes
    };
    const auto contents = readStandardMidiFile(writeStandardMidiFile(messages));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->format, 0);
    EXPECT_EQ(contents->division, 480);
    ASSERT_EQ(contents->tracks.size(), 1u);

    std::vector<std::pair<std::uint32_t, Bytes>> events;
    for (const MidiFileEvent& e : contents->tracks[0]) {
        events.emplace_back(e.tick, e.bytes);
    }
    // A block of several messages comes back as separate events on the same tick. The reader
    // leaves out the length bytes of meta and System Exclusive events: the tempo is stored in the
    // file as FF 51 03 and three bytes, but is returned without the 03.
    const std::vector<std::pair<std::uint32_t, Bytes>> expected = {
        {0, {0xFF, 0x51, 0x07, 0xA1, 0x20}},
        {0, {0xB0, 0x7B, 0x00}},
        {0, {0xC1, 0x05}},
        {0, {0xF0, 0x43, 0x10, 0xF7}},
        {240, {0x90, 60, 100}},
        {240, {0x90, 64, 100}},
        {1920, {0xD2, 0x40}},
        {192000, {0x80, 60, 0}},
        {192000, {0xE0, 0x00, 0x40}},
        {192000, {0xFF, 0x2F}},
    };
    EXPECT_EQ(events, expected);
}

TEST(StandardMidiFileTest, ReaderTakesRunningStatusAndRefusesBrokenFiles) {
    const Bytes header = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};
    // Wraps a track in a header and a chunk. The length is written into a single byte, so tracks
    // must stay under 256 bytes.
    auto file = [&](Bytes track) {
        Bytes out = header;
        out.insert(out.end(),
                   {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())});
        out.insert(out.end(), track.begin(), track.end());
        return out;
    };
    // The delta 0x81, 0x00 is 1 * 128 + 0 = 128 ticks. The second note has no status byte, and the
    // reader puts the 0x90 back into its event.
    const auto running =
        readStandardMidiFile(file({0, 0x90, 60, 100, 0x81, 0x00, 64, 100, 0, 0xFF, 0x2F, 0}));
    ASSERT_TRUE(running);
    ASSERT_EQ(running->tracks[0].size(), 3u);
    EXPECT_EQ(running->tracks[0][1].tick, 128u);
    EXPECT_EQ(running->tracks[0][1].bytes, (Bytes{0x90, 64, 100}));

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // In the last row the length byte promises 127 bytes while only one is left, so the reader
    // must check it against the track before it reads on.
    const Case broken[] = {
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 6}},
        {"empty", {}},
        {"header cut short", Bytes(header.begin(), header.begin() + 10)},
        {"no track", header},
        {"track without end", file({0, 0x90, 60, 100})},
        {"event cut short", file({0, 0x90, 60})},
        {"data byte first", file({0, 60, 100, 0, 0xFF, 0x2F, 0})},
        {"sysex longer than the track", file({0, 0xF0, 0x7F, 0x43})},
    };
    for (const Case& c : broken) {
        std::string error;
        EXPECT_FALSE(readStandardMidiFile(c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

} // namespace
} // namespace trimbelo
