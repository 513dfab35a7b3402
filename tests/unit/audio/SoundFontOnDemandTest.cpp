#include "BuiltInSynth.h"
#include "SoundFontIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace trimbelo::audio {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::string kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A small SoundFont of one preset (bank 0, program 0) playing one instrument and one
// sample, put together list by list so that a test can spoil one part.
struct TinySoundFont {
    std::array<Bytes, 9> lists;
    bool presetsFirst = false;

    TinySoundFont() {
        lists[0] = record(38, "Piano", {{20, 0}, {22, 0}, {24, 0}});
        append(lists[0], record(38, "EOP", {{24, 1}}));
        lists[1] = {0, 0, 0, 0, 1, 0, 0, 0};
        lists[2] = Bytes(10, 0);
        lists[3] = {41, 0, 0, 0, 0, 0, 0, 0};
        lists[4] = record(22, "Inst", {{20, 0}});
        append(lists[4], record(22, "EOI", {{20, 1}}));
        lists[5] = {0, 0, 0, 0, 1, 0, 0, 0};
        lists[6] = Bytes(10, 0);
        lists[7] = {53, 0, 0, 0, 0, 0, 0, 0};
        lists[8] = record(46, "Sine", {{4, 100}, {40, 60}, {44, 1}});
        append(lists[8], record(46, "EOS", {}));
    }

    static Bytes record(std::size_t size, const char* name,
                        std::initializer_list<std::pair<std::size_t, int>> fields) {
        Bytes r(size, 0);
        std::memcpy(r.data(), name, std::strlen(name));
        for (auto [at, value] : fields) {
            r[at] = static_cast<std::uint8_t>(value);
            r[at + 1] = static_cast<std::uint8_t>(value >> 8);
        }
        return r;
    }
    static void append(Bytes& to, const Bytes& more) {
        to.insert(to.end(), more.begin(), more.end());
    }
    static void append32(Bytes& to, std::size_t v) {
        for (int s = 0; s < 32; s += 8) {
            to.push_back(static_cast<std::uint8_t>(v >> s));
        }
    }
    static Bytes chunk(const char* id, const Bytes& body) {
        Bytes c(id, id + 4);
        append32(c, body.size());
        append(c, body);
        return c;
    }

    Bytes file() const {
        static constexpr std::array<const char*, 9> ids = {"phdr", "pbag", "pmod", "pgen", "inst",
                                                           "ibag", "imod", "igen", "shdr"};
        Bytes pdta{'p', 'd', 't', 'a'};
        for (std::size_t i = 0; i < ids.size(); ++i) {
            append(pdta, chunk(ids[i], lists[i]));
        }
        Bytes sdta{'s', 'd', 't', 'a'};
        append(sdta, chunk("smpl", Bytes(2 * 146, 1)));
        Bytes body{'s', 'f', 'b', 'k'};
        append(body, chunk("LIST", Bytes{'I', 'N', 'F', 'O'}));
        append(body, chunk("LIST", presetsFirst ? pdta : sdta));
        append(body, chunk("LIST", presetsFirst ? sdta : pdta));
        return chunk("RIFF", body);
    }
};

TEST(SoundFontIndexTest, ReadsAWellFormedFileAndLeavesEveryOtherToFluidSynth) {
    EXPECT_EQ(SoundFontIndex::parse("tiny", TinySoundFont().file())->presets(),
              (std::vector<PresetNumber>{{0, 0}}));

    // Each spoils one part of the tiny file.
    using Spoil = std::function<Bytes(TinySoundFont)>;
    const auto inFile = [](std::function<void(Bytes&)> change) {
        return [change](TinySoundFont t) {
            Bytes f = t.file();
            change(f);
            return f;
        };
    };
    const auto inLists = [](std::function<void(TinySoundFont&)> change) {
        return [change](TinySoundFont t) {
            change(t);
            return t.file();
        };
    };
    const std::vector<std::pair<const char*, Spoil>> spoiled = {
        {"not RIFF", inFile([](Bytes& f) { f[3] = 'X'; })},
        {"not a SoundFont", inFile([](Bytes& f) { f[8] = 'x'; })},
        {"cut short", inFile([](Bytes& f) { f.resize(f.size() - 30); })},
        {"preset data before the samples",
         inLists([](TinySoundFont& t) { t.presetsFirst = true; })},
        {"a list of part records", inLists([](TinySoundFont& t) { t.lists[3].resize(10); })},
        {"no terminal record", inLists([](TinySoundFont& t) { t.lists[8].clear(); })},
        {"a preset's zones past the zone list",
         inLists([](TinySoundFont& t) { t.lists[0][38 + 24] = 5; })},
        {"zones going backwards", inLists([](TinySoundFont& t) {
             t.lists[1][0] = 1;
             t.lists[1][4] = 0;
         })},
        {"an instrument that is not there", inLists([](TinySoundFont& t) { t.lists[3][2] = 1; })},
        {"a sample that is not there", inLists([](TinySoundFont& t) { t.lists[7][2] = 1; })},
    };
    for (const auto& [what, spoil] : spoiled) {
        EXPECT_FALSE(SoundFontIndex::parse("tiny", spoil(TinySoundFont()))) << what;
    }
}

struct OnDemandTest : ::testing::Test {
    void SetUp() override {
        if (!fs::exists(kSoundFont)) {
            GTEST_SKIP() << kSoundFont << " is not installed";
        }
    }
};

TEST_F(OnDemandTest, AViewHoldsItsPresetsAloneWithEverySampleInPlace) {
    const auto index = SoundFontIndex::read(kSoundFont);
    ASSERT_TRUE(index);
    EXPECT_GT(index->presets().size(), 128u);
    const Bytes original = fileBytes(kSoundFont);
    const std::vector<PresetNumber> wanted{{0, 40}, {128, 0}};
    const SoundFontView view = index->viewOf(wanted);

    Bytes bytes(view.size());
    const int fd = ::open(kSoundFont.c_str(), O_RDONLY);
    ASSERT_TRUE(view.read(fd, 0, bytes));
    EXPECT_FALSE(view.read(fd, 1, bytes)) << "past the end";
    ::close(fd);

    const std::uint32_t riffSize = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24;
    EXPECT_EQ(riffSize + 8, view.size());
    const auto presetsAt = static_cast<std::ptrdiff_t>(view.presetsAt());
    EXPECT_TRUE(std::equal(bytes.begin() + 8, bytes.begin() + presetsAt, original.begin() + 8))
        << "the information and the samples are the original's";
    const auto cut = SoundFontIndex::parse("view", bytes);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->presets(), (std::vector<PresetNumber>{{128, 0}, {0, 40}}))
        << "in the file's order";
    EXPECT_LT(view.size() - view.presetsAt(), (original.size() - view.presetsAt()) / 10);
}

TEST_F(OnDemandTest, PresetsThatShareSamplesAreLoadedTogetherAndNoOthers) {
    const auto index = SoundFontIndex::read(kSoundFont);
    ASSERT_TRUE(index);
    std::size_t groups = 0;
    std::size_t largest = 0;
    for (const PresetNumber& p : index->presets()) {
        const auto group = index->sharingSamples(p);
        ASSERT_NE(std::find(group.begin(), group.end(), p), group.end());
        for (const PresetNumber& q : group) {
            ASSERT_EQ(index->sharingSamples(q), group) << "a preset is in one group alone";
        }
        groups += group.front() == p ? 1 : 0;
        largest = std::max(largest, group.size());
    }
    // A General MIDI set plays some samples in several programs (its kits share most).
    EXPECT_GT(groups, 20u);
    EXPECT_GT(largest, 1u);
    EXPECT_LT(largest, index->presets().size() / 2);
    EXPECT_TRUE(index->sharingSamples({5, 127}).empty()) << "not in the file";
}

BuiltInSynthOptions offline(bool whole) {
    BuiltInSynthOptions o;
    o.soundFont = kSoundFont;
    o.offline = true;
    o.wholeSoundFont = whole;
    return o;
}

// The same messages to a synthesiser with the whole SoundFont and to one that loads the
// presets asked for: each block of sound must be the same to the sample.
// loaded: the number of presets loaded on demand in the end.
void expectTheSameSound(const std::vector<Bytes>& steps, const std::string& what,
                        std::size_t& loaded) {
    BuiltInSynth whole(offline(true));
    BuiltInSynth onDemand(offline(false));
    ASSERT_TRUE(whole.start()) << whole.failureText();
    ASSERT_TRUE(onDemand.start()) << onDemand.failureText();
    const std::size_t all = SoundFontIndex::read(kSoundFont)->presets().size();
    ASSERT_EQ(whole.loadedPresetCount(), all);
    const std::size_t first = SoundFontIndex::read(kSoundFont)->sharingSamples({0, 0}).size();
    ASSERT_EQ(onDemand.loadedPresetCount(), first)
        << "the start loads the first program and those sharing its samples alone";
    std::vector<float> l1(2205), r1(2205), l2(2205), r2(2205);
    bool sounded = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(whole.send(steps[i]), onDemand.send(steps[i]));
        whole.render(l1, r1);
        onDemand.render(l2, r2);
        ASSERT_TRUE(l1 == l2 && r1 == r2) << what << ": step " << i << " sounds different";
        for (float v : l1) {
            sounded = sounded || v != 0.0f;
        }
    }
    EXPECT_TRUE(sounded) << what;
    EXPECT_LE(onDemand.loadedPresetCount(), all) << what << ": the whole file was loaded";
    loaded = onDemand.loadedPresetCount();
}

TEST_F(OnDemandTest, EveryPresetSoundsAsFromTheWholeSoundFont) {
    std::vector<Bytes> steps;
    for (const PresetNumber& p : SoundFontIndex::read(kSoundFont)->presets()) {
        const auto ch = static_cast<std::uint8_t>(p.bank == 128 ? 9 : p.program % 9);
        const auto bank = static_cast<std::uint8_t>(p.bank == 128 ? 0 : p.bank);
        steps.push_back({static_cast<std::uint8_t>(0xB0 | ch), 0, bank,
                         static_cast<std::uint8_t>(0xC0 | ch), static_cast<std::uint8_t>(p.program),
                         static_cast<std::uint8_t>(0x90 | ch), 60, 100});
        steps.push_back({static_cast<std::uint8_t>(0x80 | ch), 60, 0});
    }
    std::size_t loaded = 0;
    expectTheSameSound(steps, "every preset", loaded);
    EXPECT_EQ(loaded, SoundFontIndex::read(kSoundFont)->presets().size());
}

TEST_F(OnDemandTest, WhatAFileLacksFallsBackAsFromTheWholeSoundFont) {
    const std::vector<std::pair<const char*, std::vector<Bytes>>> cases = {
        {"a note before any program", {{0x90, 60, 100}, {0x99, 38, 100}, {0x93, 64, 90}}},
        {"a bank the file lacks",
         {{0xB1, 0, 9, 0xC1, 10, 0x91, 60, 100}, {0xB1, 0, 9, 0xC1, 127, 0x91, 62, 100}}},
        {"a drum kit the file lacks",
         {{0xC9, 99, 0x99, 38, 100}, {0xB9, 0, 3, 0xC9, 1, 0x99, 42, 100}}},
        {"after a General MIDI reset",
         {{0xC0, 20, 0x90, 60, 100},
          {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7},
          {0x90, 62, 100, 0x99, 40, 100}}},
        {"after a system reset", {{0xC2, 30, 0x92, 60, 100}, {0xFF}, {0x92, 60, 100}}},
    };
    for (const auto& [what, steps] : cases) {
        std::size_t loaded = 0;
        expectTheSameSound(steps, what, loaded);
        EXPECT_LT(loaded, SoundFontIndex::read(kSoundFont)->presets().size() / 2) << what;
    }
}

TEST_F(OnDemandTest, ASoundFontReplacedWhileInUseIsLoadedWholeAgain) {
    const fs::path folder =
        fs::temp_directory_path() / ("sf-on-demand-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path copy = folder / "set.sf2";
    fs::copy_file(kSoundFont, copy, fs::copy_options::overwrite_existing);
    BuiltInSynthOptions options = offline(false);
    options.soundFont = copy.string();
    BuiltInSynth synth(options);
    ASSERT_TRUE(synth.start()) << synth.failureText();
    const auto index = SoundFontIndex::read(kSoundFont);
    const std::size_t first = index->sharingSamples({0, 0}).size();
    ASSERT_EQ(synth.loadedPresetCount(), first);

    // Replaced by a package upgrade, say: the presets kept no longer say where its
    // samples are.
    fs::last_write_time(copy, fs::last_write_time(copy) - std::chrono::hours(1));
    ASSERT_EQ(synth.send(Bytes{0xC0, 40, 0x90, 60, 100}), Result::Success);
    std::vector<float> left(4410), right(4410);
    synth.render(left, right);
    EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.01f);
    EXPECT_EQ(synth.loadedPresetCount(), first + index->presets().size());
    fs::remove_all(folder);
}

} // namespace
} // namespace trimbelo::audio
