#include "DeviceLists.h"
#include "DeviceFollower.h"

#include <gtest/gtest.h>

namespace trimbelo::midi {
namespace {

// Gives Keys 0, Trimbelo 1 and the virtual box 2 as inputs, and Synth 0, Trimbelo 1 and the
// virtual box 2 as outputs. The indices in the tests below rely on this order.
DeviceLists twoAndTwo() {
    return DeviceLists::of({"Keys:Keys MIDI 1 24:0", "Trimbelo:Trimbelo 129:0"},
                           {"Synth:Synth MIDI 1 28:0", "Trimbelo:Trimbelo 130:0"});
}

TEST(DeviceLists, RealPortsFirstThenTheVirtualBoxWhichIsNoAuditionDevice) {
    const DeviceLists lists = twoAndTwo();
    EXPECT_EQ(lists.inputs.back(), "Virtual Trimbelo");
    EXPECT_EQ(lists.outputs.back(), "Virtual Trimbelo");
    EXPECT_EQ(lists.inputs.size(), 3u);
    EXPECT_TRUE(lists.isVirtualOutput(2));
    EXPECT_EQ(lists.outputName(2), "Virtual Trimbelo");
    EXPECT_EQ(lists.auditionName(1), "Trimbelo:Trimbelo 130:0");
    EXPECT_EQ(lists.auditionName(2), "");
    EXPECT_EQ(lists.auditionName(kNoAuditionDevice), "");

    const DeviceLists none = DeviceLists::of({}, {});
    EXPECT_EQ(none.inputs, std::vector<std::string>{"Virtual Trimbelo"});
    EXPECT_TRUE(none.isVirtualInput(0));
}

TEST(DeviceLists, StoredNamesWinOverIndicesWhenThePortsHaveMoved) {
    DeviceSettings stored;
    stored.inDevice = 0;
    stored.inDeviceName = "Trimbelo:Trimbelo 128:0"; // ALSA numbered it differently then
    stored.outDevice = 0;
    stored.outDeviceName = "Virtual Trimbelo";
    stored.auditionDevice = 1;
    stored.auditionDeviceName = "Synth:Synth MIDI 1 20:0";
    // All three stored indices are overruled: 128:0 is found as 129:0 at input 1, the virtual box
    // at output 2, and 20:0 as 28:0 at audition 0.
    EXPECT_EQ(resolveStoredDevices(twoAndTwo(), stored), (ChosenDevices{1, 2, 0}));
}

TEST(DeviceLists, OnlyAChoiceStoredWithoutANameGoesByItsIndex) {
    DeviceSettings stored; // first start: 0, 0 and no audition device
    EXPECT_EQ(resolveStoredDevices(twoAndTwo(), stored), (ChosenDevices{0, 0, kNoAuditionDevice}));
    // With no port the first start's choice is the virtual box, which Blent then says.
    EXPECT_EQ(resolveStoredDevices(DeviceLists::of({}, {}), stored),
              (ChosenDevices{0, 0, kNoAuditionDevice}));
}

TEST(DeviceLists, AStoredNameThatIsNotListedIsMissingWhateverStandsAtItsIndex) {
    struct Case {
        const char* what;
        DeviceLists lists;
        DeviceSettings stored;
        ChosenDevices chosen;
    };
    DeviceSettings boxAway;
    boxAway.inDevice = 1;
    boxAway.inDeviceName = "Trimbelo:Trimbelo 200:0"; // another port at index 1 now
    boxAway.outDevice = 1;
    boxAway.outDeviceName = "Box:Box 201:0";
    boxAway.auditionDevice = 0;
    boxAway.auditionDeviceName = "Gone:Gone 40:0";
    DeviceSettings noPorts = boxAway;
    noPorts.inDevice = 0; // the virtual box stands at index 0
    noPorts.outDevice = 0;
    const Case cases[] = {
        {"other devices at the stored indices",
         twoAndTwo(),
         boxAway,
         {1, kMissingDevice, kMissingDevice}}, // the input is the same name, renumbered
        {"no real port, the virtual box at the stored index",
         DeviceLists::of({}, {}),
         noPorts,
         {kMissingDevice, kMissingDevice, kMissingDevice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resolveStoredDevices(c.lists, c.stored), c.chosen);
    }
}

TEST(DeviceLists, StoringKeepsTheNameOfADeviceThatIsAway) {
    DeviceSettings settings;
    settings.inDeviceName = "Gone:Gone 40:0";
    storeChosenDevices(twoAndTwo(), ChosenDevices{7, 2, 0}, settings);
    EXPECT_EQ(settings.inDevice, 7u);
    // Index 7 names no listed input, so the old name is left in place and the device can be
    // recognised when it is plugged in again.
    EXPECT_EQ(settings.inDeviceName, "Gone:Gone 40:0");
    EXPECT_EQ(settings.outDeviceName, "Virtual Trimbelo");
    EXPECT_EQ(settings.auditionDevice, 0u);
    EXPECT_EQ(settings.auditionDeviceName, "Synth:Synth MIDI 1 28:0");
    storeChosenDevices(twoAndTwo(), ChosenDevices{0, 0, kNoAuditionDevice}, settings);
    EXPECT_EQ(settings.auditionDevice, kNoAuditionDevice);
    // Choosing no device clears the name, unlike a device that is merely away. A name left behind
    // could bring the old device back at the next start.
    EXPECT_EQ(settings.auditionDeviceName, "");
    EXPECT_EQ(resolveStoredDevices(twoAndTwo(), settings),
              (ChosenDevices{0, 0, kNoAuditionDevice}));
}

TEST(DeviceLists, CommandLineNamesIndicesAndUniqueParts) {
    const std::vector<std::string> names = {"Trimbelo:Trimbelo", "Trimbelo-01:Trimbelo",
                                            "Synth:in 24:0", "7"};
    EXPECT_EQ(matchDevice(names, "Trimbelo-01:Trimbelo"), 1u);
    // PipeWire's numbers change at every start: the numbered client's port before the first's.
    EXPECT_EQ(matchDevice(names, "Trimbelo-46:Trimbelo"), 1u);
    EXPECT_EQ(matchDevice({"Trimbelo-53:Trimbelo", "Trimbelo:Trimbelo"}, "Trimbelo-46:Trimbelo"),
              0u);
    EXPECT_EQ(matchDevice({"Trimbelo-53:Trimbelo", "Trimbelo:Trimbelo"}, "Trimbelo-1:Trimbelo"),
              0u);
    EXPECT_EQ(matchDevice({"Trimbelo-53:Trimbelo", "Trimbelo:Trimbelo"}, "Trimbelo:Trimbelo"), 1u);
    EXPECT_EQ(matchDevice({"Trimbelo-53:Trimbelo"}, "Trimbelo:Trimbelo"), 0u);
    EXPECT_EQ(matchDevice(names, "Synth:in 30:0"), 2u);
    EXPECT_EQ(matchDevice(names, "2"), 2u);
    EXPECT_EQ(matchDevice(names, "7"), 3u); // a whole name before an index
    EXPECT_EQ(matchDevice(names, "Synth"), 2u);
    EXPECT_EQ(matchDevice(names, "-01"), 1u);
    EXPECT_FALSE(matchDevice(names, "Trimbelo").has_value()); // a part of two names
    EXPECT_FALSE(matchDevice(names, "belo").has_value());     // two devices hold it
    EXPECT_FALSE(matchDevice(names, "9").has_value());
    EXPECT_FALSE(matchDevice(names, "Nothing").has_value());
    EXPECT_FALSE(matchDevice(names, "").has_value());
}

TEST(DeviceLists, TheVirtualBoxIsMatchedByItsWholeNameOnly) {
    const DeviceLists lists = twoAndTwo();
    EXPECT_EQ(matchDevice(lists.inputs, "Trimbelo"), 1u);
    EXPECT_EQ(matchDevice(lists.outputs, "Trimbelo"), 1u);
    EXPECT_EQ(matchDevice(lists.outputs, "Virtual Trimbelo"), 2u);
    EXPECT_FALSE(matchDevice(lists.outputs, "Virtual").has_value());
    EXPECT_FALSE(matchDevice(lists.outputs, "2").has_value()); // its index
    const DeviceLists none = DeviceLists::of({}, {});
    EXPECT_FALSE(matchDevice(none.inputs, "Trimbelo").has_value());
    EXPECT_FALSE(matchDevice(none.inputs, "0").has_value());
    EXPECT_EQ(matchDevice(none.inputs, "Virtual Trimbelo"), 0u);
    const DeviceLists two = DeviceLists::of({"Trimbelo:Trimbelo", "Trimbelo-01:Trimbelo"}, {});
    EXPECT_FALSE(matchDevice(two.inputs, "Trimbelo").has_value());
}

TEST(DeviceLists, MenusCheckTheChosenEntries) {
    const DeviceMenus menus = deviceMenus(twoAndTwo(), ChosenDevices{0, 1, kNoAuditionDevice});
    ASSERT_EQ(menus.input.size(), 3u);
    EXPECT_TRUE(menus.input[0].checked);
    EXPECT_EQ(menus.input[2].text, "Virtual Trimbelo");
    EXPECT_TRUE(menus.output[1].checked);
    EXPECT_FALSE(menus.output[0].checked);
    ASSERT_EQ(menus.audition.size(), 3u); // "(none)" and the two real outputs
    EXPECT_EQ(menus.audition[0].text, "(none)");
    EXPECT_EQ(menus.audition[0].value, kNoAuditionDevice);
    EXPECT_TRUE(menus.audition[0].checked);
    // "(none)" takes the first place, so a real output stands one place further down than its
    // index: entry 2 has value 1.
    EXPECT_EQ(menus.audition[2].value, 1u);

    const DeviceMenus withAudition = deviceMenus(twoAndTwo(), ChosenDevices{0, 0, 1});
    EXPECT_FALSE(withAudition.audition[0].checked);
    EXPECT_TRUE(withAudition.audition[2].checked);
}

} // namespace
} // namespace trimbelo::midi
