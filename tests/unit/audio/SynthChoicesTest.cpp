/*
 * Checks the two choices made before the synthesiser starts, which SoundFont to load and which
 * audio drivers to try in what order. Both get the state of the machine as arguments, so the
 * tables here need no installed files or sound system.
 */
#include "SynthChoices.h"

#include <gtest/gtest.h>

#include <set>

namespace trimbelo::audio {
namespace {

const std::string kTim = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const std::string kFluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

TEST(SynthChoicesTest, SoundFontChoice) {
    struct Case {
        const char* name;
        std::string userFile;
        std::set<std::string> installed;
        std::optional<std::string> expected;
    };
    // A file of the user's wins even when it is missing. Falling back to an installed set would
    // hide the mistake, whereas the start can fail and name the file.
    const Case cases[] = {
        {"the small default", "", {kTim}, kTim},
        {"the larger set when installed", "", {kTim, kFluid}, kFluid},
        {"the user's file",
         "/home/u/piano.sf2",
         {kTim, kFluid, "/home/u/piano.sf2"},
         "/home/u/piano.sf2"},
        {"the user's file even when missing", "/home/u/gone.sf2", {kTim}, "/home/u/gone.sf2"},
        {"the system's default GM SoundFont",
         "",
         {"/usr/share/sounds/sf2/default-GM.sf2"},
         "/usr/share/sounds/sf2/default-GM.sf2"},
        {"none installed", "", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Stands in for the file system, so that only the paths listed in the case exist.
        const auto exists = [&](const std::string& p) { return c.installed.count(p) > 0; };
        EXPECT_EQ(chooseSoundFont(c.userFile, exists), c.expected) << c.name;
    }
}

TEST(SynthChoicesTest, AudioDriverOrder) {
    using Names = std::vector<std::string>;
    const Names all{"alsa", "file", "jack", "oss", "pulseaudio", "sdl2"};
    EXPECT_EQ(audioDriverOrder("", false, all), (Names{"pulseaudio", "alsa"}));
    EXPECT_EQ(audioDriverOrder("", true, all), (Names{"jack", "pulseaudio", "alsa"}));
    // The order is filtered by what is available. Of jack, pulseaudio and alsa only alsa is in
    // this list, and oss is not picked although it is there.
    EXPECT_EQ(audioDriverOrder("", true, Names{"alsa", "oss"}), Names{"alsa"});
    EXPECT_EQ(audioDriverOrder("sdl2", true, all), Names{"sdl2"});
    EXPECT_EQ(audioDriverOrder("coreaudio", false, all), Names{"coreaudio"})
        << "an override is tried, and named, even when this build lacks it";
}

} // namespace
} // namespace trimbelo::audio
