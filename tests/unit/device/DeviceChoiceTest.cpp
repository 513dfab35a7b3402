/*
 * Checks the rules for picking MIDI devices: what an audition value stands for, which choices are
 * refused, and which message appears when a device does not open. A DeviceChoice is built with one
 * flag, whether a built-in synthesiser is offered, and that flag changes how the same number is
 * understood. The tests are tables of rows, each with its expected answer, and they open no
 * device.
 */
#include "device/DeviceChoice.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

// Two values of the device number are special: one means no audition device, the other the
// synthesiser. Other numbers, such as 0 or 3, are ports.
constexpr std::uint32_t kNone = kNoAuditionDevice;
constexpr std::uint32_t kSynth = kBuiltInSynthDevice;
// The wording is written out in full, so a change to either refusal text fails here.
constexpr const char* kSameAsAudition = "Can't open the same device as the audition output device.";
constexpr const char* kSameAsOutput =
    "Can't open the same device as the communications output device.";

// The none value means none with or without a synthesiser, but the synthesiser's value turns into
// an ordinary port when none is offered.
TEST(DeviceChoice, WhatAnAuditionValueNames) {
    const struct {
        bool synthOffered;
        std::uint32_t value;
        AuditionKind kind;
    } cases[] = {
        {true, kNone, AuditionKind::None},
        {false, kNone, AuditionKind::None},
        {true, kSynth, AuditionKind::BuiltInSynth},
        {false, kSynth, AuditionKind::Port},
        {true, 0, AuditionKind::Port},
        {false, 3, AuditionKind::Port},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceChoice(c.synthOffered).auditionKind(c.value), c.kind)
            << c.synthOffered << " " << c.value;
    }
}

TEST(DeviceChoice, ConflictsBetweenTheOutputAndTheAudition) {
    // The chosen devices are listed as input, output, audition. In {0, 1, 2} the output is 1 and
    // the audition device 2, so asking for output 2 or audition 1 is refused, while 3 is free for
    // both.
    const struct {
        bool synthOffered;
        DeviceRole role;
        std::uint32_t value;
        ChosenDevices chosen;
        const char* refusal; // nullptr: allowed
    } cases[] = {
        // A port is either the box's output or the audition device.
        {true, DeviceRole::Output, 2, {0, 1, 2}, kSameAsAudition},
        {true, DeviceRole::Audition, 1, {0, 1, 2}, kSameAsOutput},
        {false, DeviceRole::Audition, 1, {0, 1, kNone}, kSameAsOutput},
        // Other ports, and the input, never conflict.
        {true, DeviceRole::Output, 3, {0, 1, 2}, nullptr},
        {true, DeviceRole::Audition, 3, {0, 1, 2}, nullptr},
        {true, DeviceRole::Input, 2, {0, 1, 2}, nullptr},
        {true, DeviceRole::Input, 1, {0, 1, 2}, nullptr},
        // "(none)" and the synthesiser share no port with anything.
        {true, DeviceRole::Audition, kNone, {0, kNone, 2}, nullptr},
        {true, DeviceRole::Output, kNone, {0, 1, kNone}, nullptr},
        {true, DeviceRole::Audition, kSynth, {0, kSynth, 2}, nullptr},
        {true, DeviceRole::Output, kSynth, {0, 1, kSynth}, nullptr},
        {false, DeviceRole::Output, kSynth, {0, 1, kSynth}, nullptr},
        // Without a synthesiser its value is no device, and a port rule applies.
        {false, DeviceRole::Audition, kSynth, {0, kSynth, kNone}, kSameAsOutput},
    };
    for (const auto& c : cases) {
        const auto refused = DeviceChoice(c.synthOffered).refusal(c.role, c.value, c.chosen);
        // Adds the row's values to every failure below, as the rows share the same assertions.
        SCOPED_TRACE(::testing::Message() << "role " << static_cast<int>(c.role) << " value "
                                          << c.value << " synth " << c.synthOffered);
        if (c.refusal == nullptr) {
            // The text is read only when the expectation fails, and then the optional does hold a
            // message.
            EXPECT_FALSE(refused.has_value()) << refused->text;
            continue;
        }
        // Fatal, so that the lines below do not read an empty optional.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->text, c.refusal);
        EXPECT_EQ(refused->caption, "");
        EXPECT_EQ(refused->icon, MessageIcon::Error);
        // Unlike a failure to open, a refusal is not kept on top, and its caption is empty.
        EXPECT_FALSE(refused->onTop);
    }
}

// A failure at start-up carries the program title as its caption. Later on, output and audition
// failures have an empty caption, while the input keeps the title in both situations.
TEST(DeviceChoice, MessagesForADeviceThatDoesNotOpen) {
    constexpr const char* kTitle = "Trimbelo Configuration Builder";
    constexpr const char* kSynthFailure = "The built-in synthesiser cannot start: no SoundFont";
    const struct {
        DeviceRole role;
        std::uint32_t value;
        bool atStartUp;
        const char* text;
        const char* caption;
    } cases[] = {
        {DeviceRole::Input, 0, true, "Unable to open the MIDI input device.", kTitle},
        {DeviceRole::Input, 0, false, "Unable to open the MIDI input device.", kTitle},
        {DeviceRole::Output, 0, true, "Unable to open the MIDI output device.", kTitle},
        {DeviceRole::Output, 0, false, "Unable to open the MIDI output device.", ""},
        {DeviceRole::Audition, 0, true, "Unable to open the MIDI audition device.", kTitle},
        {DeviceRole::Audition, 0, false, "Unable to open the MIDI audition device.", ""},
        {DeviceRole::Audition, kSynth, true, kSynthFailure, kTitle},
        {DeviceRole::Audition, kSynth, false, kSynthFailure, ""},
    };
    const DeviceChoice choice(true);
    for (const auto& c : cases) {
        // The synthesiser's reason is passed for each row, yet it may appear only where the
        // audition device is the synthesiser; a port gets the fixed text of its role.
        const Message m = choice.openFailure(c.role, c.value, c.atStartUp, kSynthFailure);
        EXPECT_EQ(m.text, c.text) << static_cast<int>(c.role) << " " << c.atStartUp;
        EXPECT_EQ(m.caption, c.caption) << static_cast<int>(c.role) << " " << c.atStartUp;
        EXPECT_EQ(m.icon, MessageIcon::Error);
        EXPECT_TRUE(m.onTop);
    }
    // Without a synthesiser its value is a port that does not open.
    EXPECT_EQ(
        DeviceChoice(false).openFailure(DeviceRole::Audition, kSynth, false, kSynthFailure).text,
        "Unable to open the MIDI audition device.");
}

TEST(DeviceChoice, TheSystemsReasonUnderDebugInfo) {
    // The reason is shown as it is. An empty one would leave a blank message, so the general
    // audition text takes its place.
    for (const auto& [why, text] : {std::pair{"port gone", "port gone"},
                                    std::pair{"", "Unable to open the MIDI audition device."}}) {
        const Message m = DeviceChoice::systemReason(why);
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.caption, "Error");
        // The icon is Information although the caption says "Error"; the failure message itself
        // carries the Error icon.
        EXPECT_EQ(m.icon, MessageIcon::Information);
    }
}

} // namespace
} // namespace trimbelo
