#include "DeviceFollower.h"

#include <gtest/gtest.h>

namespace trimbelo::midi {
namespace {

// Short names that keep the rows of the table below readable.
constexpr std::uint32_t M = kMissingDevice;
constexpr auto None = DeviceChange::None;
constexpr auto Gone = DeviceChange::Gone;
constexpr auto Back = DeviceChange::Back;

const std::string kKeysIn = "Keys:Keys MIDI 1 24:0";
const std::string kBoxIn = "Trimbelo:Trimbelo 129:0";
const std::string kSynth = "Synth:Synth MIDI 1 28:0";
const std::string kBoxOut = "Trimbelo:Trimbelo 130:0";

struct FollowCase {
    const char* what;
    std::vector<std::string> inputs; // the new listing
    std::vector<std::string> outputs;
    ChosenDevices before;
    ChosenNames names;
    ChosenDevices after;
    DeviceChange input, output, audition;
    ChosenNames namesAfter;
};

// A role that is not listed counts as unchanged, so the table can state a result for all three
// roles.
DeviceChange changeOf(const FollowedDevices& f, DeviceRole role) {
    for (const RoleChange& c : f.changes) {
        if (c.role == role) {
            return c.change;
        }
    }
    return None;
}

TEST(DeviceFollower, CarriesTheChoiceOverByNameAndKeepsAMissingDeviceChosen) {
    // clang-format off
    const FollowCase cases[] = {
        {"ports moved: followed to their new places, nothing reported",
         {kBoxIn, kKeysIn}, {kBoxOut, kSynth}, {1, 0, 1}, {kBoxIn, kSynth, kBoxOut},
         {0, 1, 0}, None, None, None, {kBoxIn, kSynth, kBoxOut}},
        {"the box went: both its roles missing, the synth stays",
         {kKeysIn}, {kSynth}, {1, 1, 0}, {kBoxIn, kBoxOut, kSynth},
         {M, M, 0}, Gone, Gone, None, {kBoxIn, kBoxOut, kSynth}},
        {"still missing: nothing reported again",
         {kKeysIn}, {kSynth}, {M, M, 0}, {kBoxIn, kBoxOut, kSynth},
         {M, M, 0}, None, None, None, {kBoxIn, kBoxOut, kSynth}},
        {"back under other ALSA numbers: chosen again under its new name",
         {kKeysIn, "Trimbelo:Trimbelo 131:0"}, {"Trimbelo:Trimbelo 132:0", kSynth}, {M, M, 1},
         {kBoxIn, kBoxOut, kSynth},
         {1, 0, 1}, Back, Back, None, {"Trimbelo:Trimbelo 131:0", "Trimbelo:Trimbelo 132:0", kSynth}},
        {"back on PipeWire under a new node id: chosen again under its new name",
         {kKeysIn, "Trimbelo:Trimbelo"}, {"Trimbelo-53:Trimbelo", kSynth}, {M, M, 1},
         {"Trimbelo:Trimbelo", "Trimbelo-46:Trimbelo", kSynth},
         {1, 0, 1}, Back, Back, None, {"Trimbelo:Trimbelo", "Trimbelo-53:Trimbelo", kSynth}},
        {"renumbered while listed: followed, nothing reported",
         {"Trimbelo:Trimbelo"}, {kSynth, "Trimbelo-53:Trimbelo"}, {0, 0, 0},
         {"Trimbelo:Trimbelo", "Trimbelo-46:Trimbelo", kSynth},
         {0, 1, 0}, None, None, None, {"Trimbelo:Trimbelo", "Trimbelo-53:Trimbelo", kSynth}},
        {"the virtual box stays chosen behind a port that comes; (none) is left alone",
         {kKeysIn}, {kSynth}, {0, 0, kNoAuditionDevice}, {"Virtual Trimbelo", "Virtual Trimbelo", ""},
         {1, 1, kNoAuditionDevice}, None, None, None, {"Virtual Trimbelo", "Virtual Trimbelo", ""}},
        {"the audition port went; another port of the same position is not taken for it",
         {kKeysIn}, {kBoxOut, "Other:Other 40:0"}, {0, 0, 1}, {kKeysIn, kBoxOut, kSynth},
         {0, 0, M}, None, None, Gone, {kKeysIn, kBoxOut, kSynth}},
    };
    // clang-format on
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DeviceLists lists = DeviceLists::of(c.inputs, c.outputs);
        const FollowedDevices f = followDevices(lists, c.before, c.names);
        EXPECT_EQ(f.chosen, c.after);
        EXPECT_EQ(changeOf(f, DeviceRole::Input), c.input);
        EXPECT_EQ(changeOf(f, DeviceRole::Output), c.output);
        EXPECT_EQ(changeOf(f, DeviceRole::Audition), c.audition);
        EXPECT_EQ(f.names.input, c.namesAfter.input);
        EXPECT_EQ(f.names.output, c.namesAfter.output);
        EXPECT_EQ(f.names.audition, c.namesAfter.audition);
    }
}

TEST(DeviceFollower, ChosenNamesAreThoseOfListedDevices) {
    const DeviceLists lists = DeviceLists::of({kBoxIn}, {kBoxOut, kSynth});
    const ChosenNames names = namesOf(lists, {0, 2, 1});
    EXPECT_EQ(names.input, kBoxIn);
    // Index 2 lies just behind the two real outputs, which is the place of the virtual box.
    EXPECT_EQ(names.output, "Virtual Trimbelo");
    EXPECT_EQ(names.audition, kSynth);
    EXPECT_EQ(namesOf(lists, {0, 0, kNoAuditionDevice}).audition, "");
    // Neither an index past the list nor the built-in synthesiser has a name in the list.
    EXPECT_EQ(namesOf(lists, {7, 0, kBuiltInSynthDevice}).input, ""); // past the list
    EXPECT_EQ(namesOf(lists, {7, 0, kBuiltInSynthDevice}).audition, "");
}

TEST(DeviceFollower, AMissingDeviceIsAFurtherCheckedEntryOfItsMenu) {
    const DeviceLists lists = DeviceLists::of({kKeysIn}, {kSynth});
    const ChosenDevices chosen{M, 0, M};
    DeviceMenus menus = deviceMenus(lists, chosen);
    // Runs on finished menus: the missing index matches no listed device, so until now neither the
    // input nor the audition menu has a checked entry.
    addMissingEntries(menus, chosen, {kBoxIn, kSynth, kBoxOut});
    ASSERT_EQ(menus.input.size(), 3u); // Keys, Virtual Trimbelo, the missing box
    EXPECT_FALSE(menus.input[0].checked);
    EXPECT_EQ(menus.input[2].text, kBoxIn + " (missing)");
    EXPECT_EQ(menus.input[2].value, M);
    EXPECT_TRUE(menus.input[2].checked);
    // The output is present, so its menu stays at Synth and the virtual box.
    EXPECT_EQ(menus.output.size(), 2u);
    EXPECT_TRUE(menus.output[0].checked);
    ASSERT_EQ(menus.audition.size(), 3u); // (none), Synth, the missing one
    EXPECT_EQ(menus.audition[2].text, kBoxOut + " (missing)");
    EXPECT_FALSE(menus.audition[0].checked);
}

} // namespace
} // namespace trimbelo::midi
