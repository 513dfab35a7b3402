#include "ModuleSynth.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace trimbelo::audio {
namespace {

const std::string kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const std::string kCannotStart = "The built-in synthesiser cannot start: ";
const std::vector<std::uint8_t> kNoteOn = {0x90, 60, 100};

BuiltInSynthOptions offline() {
    BuiltInSynthOptions o;
    o.soundFont = kSoundFont;
    o.offline = true;
    return o;
}

TEST(ModuleSynthTest, TheBuiltModuleStartsPlaysAndStartsAgain) {
    if (!std::filesystem::exists(kSoundFont)) {
        GTEST_SKIP() << kSoundFont << " is not installed";
    }
    ModuleSynth synth(std::filesystem::path(TRIMBELO_SYNTH_MODULE), offline());
    EXPECT_FALSE(synth.isRunning());
    EXPECT_EQ(synth.send(kNoteOn), Result::SendDeviceNotOpen); // nothing loaded yet
    ASSERT_TRUE(synth.start()) << synth.failureText();
    EXPECT_TRUE(synth.isRunning());
    EXPECT_EQ(synth.failureText(), "");
    EXPECT_EQ(synth.send(kNoteOn), Result::Success);
    synth.stop();
    EXPECT_FALSE(synth.isRunning());
    EXPECT_EQ(synth.send(kNoteOn), Result::SendDeviceNotOpen);
    // The module's own failure comes through, and the next start retries.
    BuiltInSynthOptions missing = offline();
    missing.soundFont = "no-such.sf2";
    EXPECT_FALSE(synth.start(missing));
    EXPECT_EQ(synth.failureText().rfind(kCannotStart, 0), 0u) << synth.failureText();
    EXPECT_NE(synth.failureText().find("no-such.sf2"), std::string::npos);
    EXPECT_TRUE(synth.start(offline())) << synth.failureText();
}

TEST(ModuleSynthTest, AModuleThatCannotBeUsedIsAFailedStartThatSaysWhy) {
    struct Case {
        std::string module; // "" for the one beside the program (there is none beside a test)
        std::string says;
    };
    const std::vector<Case> cases = {
        {"", "the module blent-synth.so is not installed"},
        {"no-such-module.so", "no-such-module.so"},
        {TRIMBELO_NOT_A_SYNTH_MODULE, "is no synthesiser module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        ModuleSynth synth = c.module.empty()
                                ? ModuleSynth(offline())
                                : ModuleSynth(std::filesystem::path(c.module), offline());
        EXPECT_FALSE(synth.start());
        EXPECT_FALSE(synth.isRunning());
        EXPECT_EQ(synth.failureText().rfind(kCannotStart, 0), 0u) << synth.failureText();
        EXPECT_NE(synth.failureText().find(c.says), std::string::npos) << synth.failureText();
        EXPECT_EQ(synth.send(kNoteOn), Result::SendDeviceNotOpen);
        synth.stop(); // harmless when nothing was loaded
    }
}

} // namespace
} // namespace trimbelo::audio
