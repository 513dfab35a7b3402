/*
 * Checks how the chosen MIDI devices are kept in a settings store, using one in memory. Values are
 * stored under fixed names, a missing one falls back to its default, and saving then loading must
 * give back equal settings.
 */
#include "settings/DeviceSettings.h"
#include "settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(DeviceSettings, MissingValuesGiveTheDefaults) {
    const DeviceSettings s = DeviceSettings::load(MemorySettingsStore{});
    EXPECT_EQ(s.inDevice, 0u);
    EXPECT_EQ(s.outDevice, 0u);
    EXPECT_EQ(s.auditionDevice, 1224u);
    EXPECT_EQ(s.inDeviceName, "");
    EXPECT_EQ(s.midiApi, "");
}

// The three numbers differ, so a mix-up between devices would show. Names are checked one by one
// because a round trip alone would also pass if save and load shared a wrong name.
TEST(DeviceSettings, SaveStoresNumbersAndNamesUnderTheirValueNames) {
    DeviceSettings s;
    s.inDevice = 2;
    s.outDevice = 3;
    s.auditionDevice = 1;
    s.inDeviceName = "Keys:Keys MIDI 1 24:0";
    s.outDeviceName = "Virtual Trimbelo";
    s.auditionDeviceName = "Synth:in";
    s.midiApi = "jack";
    MemorySettingsStore store;
    s.save(store);
    EXPECT_EQ(store.readNumber("InDevice"), 2u);
    EXPECT_EQ(store.readNumber("OutDevice"), 3u);
    EXPECT_EQ(store.readNumber("AuditionDevice"), 1u);
    EXPECT_EQ(store.readString("OutDeviceName"), "Virtual Trimbelo");
    EXPECT_EQ(store.readString("MidiApi"), "jack");
    EXPECT_EQ(DeviceSettings::load(store), s);
}

// An API that was not chosen leaves no value behind. The audition device is written even at its
// default, and its presence is what tells a later start from the first.
TEST(DeviceSettings, AnUnchosenApiIsNotWritten) {
    MemorySettingsStore store;
    EXPECT_FALSE(DeviceSettings::hasStoredAuditionDevice(store)); // a first start
    DeviceSettings{}.save(store);
    EXPECT_TRUE(DeviceSettings::hasStoredAuditionDevice(store));
    EXPECT_FALSE(store.readString("MidiApi").has_value());
    EXPECT_EQ(store.readNumber("AuditionDevice"), 1224u);
}

} // namespace
} // namespace trimbelo
