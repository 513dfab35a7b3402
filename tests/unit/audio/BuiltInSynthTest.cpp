#include "BuiltInSynth.h"
#include "SynthChoices.h"

#include "audition/AuditionPlayer.h"
#include "audition/AuditionSetup.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"

#include "FakeMidiSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace trimbelo::audio {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr int kRate = 44100;
// -80 dB: below this a block counts as silent.
constexpr float kSilence = 1e-4f;

struct Signal {
    std::vector<float> left;
    std::vector<float> right;
    float peak() const {
        float p = 0;
        for (float v : left) {
            p = std::max(p, std::fabs(v));
        }
        for (float v : right) {
            p = std::max(p, std::fabs(v));
        }
        return p;
    }
};

Signal render(BuiltInSynth& synth, double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    Signal s{std::vector<float>(frames), std::vector<float>(frames)};
    synth.render(s.left, s.right);
    return s;
}

// The SoundFont every measurement here was made with (timgm6mb-soundfont), named so that
// another General MIDI set the machine prefers cannot change what is measured.
const std::string kMeasuredSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

BuiltInSynthOptions offline(std::string soundFont = kMeasuredSoundFont) {
    BuiltInSynthOptions o;
    o.soundFont = std::move(soundFont);
    o.offline = true;
    return o;
}

// A C major chord on channel 1, as the chord editor writes it (switched socket 4).
SocketSlot chordRecord() {
    return SocketSlot{0x23, 0x19, 0x8A, 0x40, 0x7F, 0x36, 0x7F, 0x09, 0x90,
                      60,   100,  0x90, 64,   100,  0x90, 67,   100,  0x09,
                      0x80, 60,   100,  0x80, 64,   100,  0x80, 67,   100};
}

struct BuiltInSynthTest : ::testing::Test {
    void SetUp() override {
        if (!fs::exists(kMeasuredSoundFont)) {
            GTEST_SKIP() << kMeasuredSoundFont << " is not installed";
        }
        newConfiguration(doc);
    }

    // The set-up of the program map with channel 1 on the given program, then the chord's
    // note-ons through the audition player, as the audition dialog does.
    BuiltInSynth& startChord(std::uint8_t program) {
        synth = std::make_unique<BuiltInSynth>(offline());
        EXPECT_TRUE(synth->start()) << synth->failureText();
        doc.programMap[0] = ProgramMapRow{1, program, 100, 64, 0, 0};
        EXPECT_EQ(sendAuditionSetup(doc, *synth, nullptr), Result::Success);
        player = std::make_unique<AuditionPlayer>(record, nullptr, *synth, timer);
        player->playLevel(auditionLevel(50));
        return *synth;
    }

    ConfigurationDocument doc;
    SocketSlot record = chordRecord();
    testing::FakeAuditionTimer timer;
    std::unique_ptr<BuiltInSynth> synth;
    std::unique_ptr<AuditionPlayer> player;
};

TEST_F(BuiltInSynthTest, ChordSoundsAndFallsSilentAfterRelease) {
    BuiltInSynth& s = startChord(0);
    EXPECT_GT(render(s, 0.5).peak(), 0.01f);

    player->playLevel(0); // the note-offs
    render(s, 3.0);       // release and reverb tail
    EXPECT_LT(render(s, 0.2).peak(), kSilence);

    player->playLevel(auditionLevel(60));
    EXPECT_GT(render(s, 0.2).peak(), 0.01f) << "plays again";
}

TEST_F(BuiltInSynthTest, ClosingTheAuditionSilencesHeldNotes) {
    BuiltInSynth& s = startChord(0);
    render(s, 0.2);
    sendAuditionSetup(doc, s, nullptr); // All Notes Off first, as closing the dialog does
    render(s, 3.0);
    EXPECT_LT(render(s, 0.2).peak(), kSilence);
}

TEST_F(BuiltInSynthTest, ProgramChangeInTheSetupChangesTheSound) {
    const Signal piano = render(startChord(0), 0.5);
    const Signal organ = render(startChord(19), 0.5);
    ASSERT_GT(piano.peak(), 0.01f);
    ASSERT_GT(organ.peak(), 0.01f);
    double difference = 0;
    double energy = 0;
    for (std::size_t i = 0; i < piano.left.size(); ++i) {
        difference += std::fabs(piano.left[i] - organ.left[i]);
        energy += std::fabs(piano.left[i]);
    }
    EXPECT_GT(difference, 0.2 * energy);

    // And the same program renders the same signal, so the difference is the program's.
    const Signal again = render(startChord(0), 0.5);
    EXPECT_EQ(again.left, piano.left);
}

TEST_F(BuiltInSynthTest, ControllersInRunningStatusReachTheSynthesiser) {
    // Pan comes after volume without its own status byte: hard left leaves the right
    // channel silent.
    synth = std::make_unique<BuiltInSynth>(offline());
    ASSERT_TRUE(synth->start());
    doc.programMap[0] = ProgramMapRow{1, 0, 127, 0, 0, 0};
    sendAuditionSetup(doc, *synth, nullptr);
    const Bytes chord{0x90, 60, 100, 64, 100, 67, 100};
    ASSERT_EQ(synth->send(chord), Result::Success);
    const Signal s = render(*synth, 0.5);
    const auto peakOf = [](const std::vector<float>& v) {
        float p = 0;
        for (float x : v) {
            p = std::max(p, std::fabs(x));
        }
        return p;
    };
    EXPECT_GT(peakOf(s.left), 0.01f);
    EXPECT_LT(peakOf(s.right), 0.1f * peakOf(s.left)) << "centred, both would be alike";
}

TEST_F(BuiltInSynthTest, SystemExclusiveInsideABufferReachesTheSynthesiser) {
    // GM System On between a program change and a note puts the piano back.
    const auto renderOf = [](const Bytes& bytes) {
        BuiltInSynth s(offline());
        EXPECT_TRUE(s.start());
        EXPECT_EQ(s.send(bytes), Result::Success);
        return render(s, 0.3).left;
    };
    const auto piano = renderOf({0x90, 60, 100});
    EXPECT_NE(renderOf({0xC0, 19, 0x90, 60, 100}), piano);
    EXPECT_EQ(renderOf({0xC0, 19, 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7, 0x90, 60, 100}), piano);
}

TEST_F(BuiltInSynthTest, NotRunningRefusesToSend) {
    BuiltInSynth s(offline("")); // and without a file of the user's, the installed default
    EXPECT_EQ(s.send(Bytes{0x90, 60, 100}), Result::SendDeviceNotOpen);
    EXPECT_FALSE(s.isRunning());
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.send(Bytes{}), Result::SendZeroLength);
    EXPECT_EQ(s.soundFontPath(),
              *chooseSoundFont("", [](const std::string& p) { return fs::exists(p); }));
    EXPECT_EQ(s.audioDriverName(), "");
    s.stop();
    EXPECT_EQ(s.send(Bytes{0x90, 60, 100}), Result::SendDeviceNotOpen);
}

TEST_F(BuiltInSynthTest, MissingSoundFontIsNamedAndStartingAgainRetries) {
    const fs::path dir =
        fs::temp_directory_path() / ("trimbelo-synth-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "picked.sf2";
    fs::remove(file);

    BuiltInSynth s(offline(file.string()));
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.failureText(), "The built-in synthesiser cannot start: the SoundFont file " +
                                   file.string() + " cannot be loaded");
    EXPECT_EQ(s.send(Bytes{0x90, 60, 100}), Result::SendDeviceNotOpen);

    fs::copy_file(kMeasuredSoundFont, file, fs::copy_options::overwrite_existing);
    EXPECT_TRUE(s.start()) << s.failureText();
    EXPECT_EQ(s.failureText(), "");
    EXPECT_EQ(s.soundFontPath(), file.string());
    fs::remove_all(dir);
}

TEST_F(BuiltInSynthTest, AFileThatIsNoSoundFontIsNamed) {
    const fs::path file = fs::temp_directory_path() /
                          ("trimbelo-not-a-soundfont-" + std::to_string(::getpid()) + ".sf2");
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("RIFF but not really", f);
        std::fclose(f);
    }
    BuiltInSynth s(offline(file.string()));
    EXPECT_FALSE(s.start());
    EXPECT_NE(s.failureText().find(file.string()), std::string::npos);
    fs::remove(file);
}

TEST_F(BuiltInSynthTest, AudioOutputThatCannotStartIsNamed) {
    BuiltInSynthOptions options;
    options.audioDriver = "no-such-driver";
    BuiltInSynth s(options);
    EXPECT_FALSE(s.start());
    EXPECT_EQ(s.failureText(),
              "The built-in synthesiser cannot start: no audio output could be opened "
              "(tried: no-such-driver)");
    EXPECT_FALSE(s.isRunning());
}

TEST_F(BuiltInSynthTest, ANoteOnAChannelGivenNoProgramSoundsItsDefault) {
    // The SoundFont is loaded with no program selected: each channel takes its own at its
    // first note, the drum kit on channel 10.
    for (const std::uint8_t status : {0x90, 0x91, 0x99}) {
        BuiltInSynth s(offline());
        ASSERT_TRUE(s.start());
        ASSERT_EQ(s.send(Bytes{status, 38, 100}), Result::Success);
        EXPECT_GT(render(s, 0.2).peak(), 0.01f) << int(status);
    }
}

// As an audio output takes it: in short blocks, so that silence is told from sound.
void play(BuiltInSynth& synth, double seconds) {
    for (double done = 0; done < seconds; done += 0.1) {
        render(synth, 0.1);
    }
}

TEST_F(BuiltInSynthTest, TenSecondsOfSilencePauseTheOutputAndTheNextNoteSounds) {
    BuiltInSynth s(offline());
    ASSERT_TRUE(s.start());
    ASSERT_EQ(s.send(Bytes{0x90, 60, 100, 0x80, 60, 0}), Result::Success);
    play(s, 9.0); // the note and its tail, then silence: not yet ten seconds of it
    EXPECT_FALSE(s.isPaused());
    play(s, 6.0);
    EXPECT_TRUE(s.isPaused());

    ASSERT_EQ(s.send(Bytes{0x90, 64, 100}), Result::Success);
    EXPECT_FALSE(s.isPaused());
    EXPECT_GT(render(s, 0.2).peak(), 0.01f);
}

TEST_F(BuiltInSynthTest, AHeldNoteKeepsTheOutputGoing) {
    BuiltInSynthOptions options = offline();
    options.pauseAfterSilence = 1.0;
    BuiltInSynth s(options);
    ASSERT_TRUE(s.start());
    ASSERT_EQ(s.send(Bytes{0xC0, 19, 0x90, 60, 100}), Result::Success); // an organ holds
    play(s, 3.0);
    EXPECT_FALSE(s.isPaused());
    ASSERT_EQ(s.send(Bytes{0x80, 60, 0}), Result::Success);
    play(s, 5.0);
    EXPECT_TRUE(s.isPaused());
}

} // namespace
} // namespace trimbelo::audio
