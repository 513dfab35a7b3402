/*
 * Covers the built-in synthesiser as an extra audition choice beside the real MIDI outputs. It has
 * a reserved value instead of a place in the device list, so it is added to the menu, stored and
 * resolved in steps that follow the ordinary ones for ports.
 */
#include "BuiltInAudition.h"

#include <gtest/gtest.h>

namespace trimbelo::midi {
namespace {

TEST(BuiltInAudition, ItsEntryFollowsNoneAndTheRealOutputs) {
    const DeviceLists lists = DeviceLists::of({"Keys 24:0"}, {"Synth 28:0", "Trimbelo 130:0"});
    // Covers no device, a real port and the synthesiser, since the added entry must not disturb a
    // mark set on another one.
    for (const std::uint32_t chosen : {kNoAuditionDevice, 1u, kBuiltInSynthDevice}) {
        DeviceMenus menus = deviceMenus(lists, ChosenDevices{0, 0, chosen});
        addBuiltInSynthEntry(menus, ChosenDevices{0, 0, chosen});
        // "(none)", the two real outputs and the added entry.
        ASSERT_EQ(menus.audition.size(), 4u);
        EXPECT_EQ(menus.audition[0].text, "(none)");
        EXPECT_EQ(menus.audition[2].text, "Trimbelo 130:0");
        EXPECT_EQ(menus.audition[3].text, "Built-in synthesiser");
        EXPECT_EQ(menus.audition[3].value, kBuiltInSynthDevice);
        int checked = 0;
        for (const DeviceMenuEntry& e : menus.audition) {
            checked += e.checked ? 1 : 0;
            EXPECT_EQ(e.checked, e.value == chosen) << e.text;
        }
        EXPECT_EQ(checked, 1);
    }
}

TEST(BuiltInAudition, ItIsStoredAndFoundByItsNameWhateverTheIndex) {
    const DeviceLists lists = DeviceLists::of({}, {"Synth 28:0"});
    DeviceSettings settings;
    // Starts with another name, so that the one expected below must have been written by the store
    // calls.
    settings.auditionDeviceName = "Synth 28:0"; // the device chosen before
    storeChosenDevices(lists, ChosenDevices{0, 1, kBuiltInSynthDevice}, settings);
    storeBuiltInAudition(ChosenDevices{0, 1, kBuiltInSynthDevice}, settings);
    EXPECT_EQ(settings.auditionDevice, kBuiltInSynthDevice);
    EXPECT_EQ(settings.auditionDeviceName, "Built-in synthesiser");

    struct Case {
        std::uint32_t index;
        const char* name;
        std::uint32_t resolved; // by the ports' own rules
        std::uint32_t expected;
    };
    const Case cases[] = {
        {kBuiltInSynthDevice, "Built-in synthesiser", kBuiltInSynthDevice, kBuiltInSynthDevice},
        {3, "Built-in synthesiser", 3, kBuiltInSynthDevice}, // an index of another version
        {0, "Synth 28:0", 0, 0},
        {kNoAuditionDevice, "Built-in synthesiser", kNoAuditionDevice, kNoAuditionDevice},
    };
    // The stored name wins over a strange index, so 3 still leads to the synthesiser. A stored
    // choice of no device wins over the name, so a leftover name does not switch it on.
    for (const Case& c : cases) {
        DeviceSettings stored;
        stored.auditionDevice = c.index;
        stored.auditionDeviceName = c.name;
        EXPECT_EQ(resolveBuiltInAudition(stored, c.resolved), c.expected) << c.index;
    }
    // Other choices keep the ports' way of storing.
    DeviceSettings other;
    storeBuiltInAudition(ChosenDevices{0, 1, 0}, other);
    EXPECT_EQ(other, DeviceSettings{});
}

} // namespace
} // namespace trimbelo::midi
