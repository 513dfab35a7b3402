#include "document/NameLists.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

const std::filesystem::path kDataFolder = TRIMBELO_SOURCE_DATA_DIR;

// The General MIDI lists we ship: every kind found, 128 names, none shifted by a gap.
TEST(ShippedNameLists, GeneralMidiListsHoldAll128NamesInPlace) {
    struct Case {
        NameListKind kind;
        const char* file;
        int number;
        const char* name;
    };
    // Numbers count from 0, while the filler names count from 1: entry 34 is "Percussion 35".
    // Named entries next to fillers, such as 34 and 35, reveal a shift by one.
    const Case cases[] = {
        {NameListKind::Instruments, "gm.ilf", 0, "Acoustic Grand Piano"},
        {NameListKind::Instruments, "gm.ilf", 40, "Violin"},
        {NameListKind::Instruments, "gm.ilf", 127, "Gunshot"},
        {NameListKind::Percussion, "gm.plf", 34, "Percussion 35"},
        {NameListKind::Percussion, "gm.plf", 35, "Acoustic Bass Drum"},
        {NameListKind::Percussion, "gm.plf", 42, "Closed Hi-Hat"},
        {NameListKind::Percussion, "gm.plf", 81, "Open Triangle"},
        {NameListKind::Percussion, "gm.plf", 127, "Percussion 128"},
        {NameListKind::Controllers, "gm.clf", 7, "Channel Volume"},
        {NameListKind::Controllers, "gm.clf", 10, "Pan"},
        {NameListKind::Controllers, "gm.clf", 64, "Sustain Pedal"},
        {NameListKind::Controllers, "gm.clf", 3, "Controller 4"},
        {NameListKind::Controllers, "gm.clf", 123, "All Notes Off"},
        {NameListKind::Controllers, "gm.clf", 127, "Poly Mode On"},
    };
    for (const auto& c : cases) {
        const NameLists lists = loadNameLists(c.kind, {kDataFolder});
        ASSERT_EQ(lists.lists.size(), 2u) << c.file;
        EXPECT_EQ(lists.current().fileName, c.file);
        EXPECT_EQ(lists.current().count, 128) << c.file;
        EXPECT_EQ(lists.current().name(c.number), c.name) << c.file;
    }
}

} // namespace
} // namespace trimbelo
