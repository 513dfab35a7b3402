/*
 * Checks that the synthesizer settings survive a save and load through the store, and that empty
 * fields are skipped on saving.
 */
#include "settings/SynthSettings.h"
#include "settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(SynthSettings, StoredUnderTheirNamesAndUnsetOnesAreNotWritten) {
    MemorySettingsStore store;
    EXPECT_EQ(SynthSettings::load(store), SynthSettings{});
    SynthSettings{}.save(store);
    EXPECT_TRUE(store.values().empty());

    const SynthSettings s{"/home/user/sounds/Big GM.sf2", "alsa"};
    s.save(store);
    EXPECT_EQ(store.readString("SoundFont"), "/home/user/sounds/Big GM.sf2");
    EXPECT_EQ(store.readString("AudioDriver"), "alsa");
    EXPECT_EQ(SynthSettings::load(store), s);
    // A new SoundFont leaves the driver the user wrote by hand.
    SynthSettings{"/other.sf2", ""}.save(store);
    // The empty driver was not written, so the earlier "alsa" remains; saving an empty field
    // therefore cannot clear a stored value.
    EXPECT_EQ(SynthSettings::load(store), (SynthSettings{"/other.sf2", "alsa"}));
}

} // namespace
} // namespace trimbelo
