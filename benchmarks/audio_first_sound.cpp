// Time from a send to the built-in synthesiser to its first non-silent sample, rendered
// offline in blocks of one audio period. Reports the wall time of send + render and, as
// counters, how many frames of audio came out before the sound did.
#include "BuiltInSynth.h"

#include "audition/AuditionSetup.h"
#include "document/ConfigurationDocument.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using trimbelo::audio::BuiltInSynth;
using trimbelo::audio::BuiltInSynthOptions;

constexpr double kRate = 44100.0;
constexpr std::size_t kPeriod = 64; // FluidSynth's default audio.period-size
constexpr float kSilence = 1e-4f;

// Renders period by period until a sample is heard; the frames rendered before it.
std::size_t framesUntilSound(BuiltInSynth& synth, std::size_t limit) {
    std::array<float, kPeriod> left{};
    std::array<float, kPeriod> right{};
    for (std::size_t done = 0; done < limit; done += kPeriod) {
        synth.render(left, right);
        for (std::size_t i = 0; i < kPeriod; ++i) {
            if (std::fabs(left[i]) > kSilence || std::fabs(right[i]) > kSilence) {
                return done + i;
            }
        }
    }
    return limit;
}

void silence(BuiltInSynth& synth) {
    const std::array<std::uint8_t, 6> off{0x80, 60, 100, 0xB0, 120, 0}; // All Sound Off
    synth.send(off);
    std::vector<float> left(8192);
    std::vector<float> right(8192);
    synth.render(left, right);
}

void sendToFirstSound(benchmark::State& state, std::uint8_t program) {
    BuiltInSynthOptions options;
    options.offline = true;
    options.sampleRate = kRate;
    BuiltInSynth synth(options);
    if (!synth.start()) {
        state.SkipWithError(synth.failureText().c_str());
        return;
    }
    trimbelo::ConfigurationDocument doc;
    trimbelo::newConfiguration(doc);
    doc.programMap[0] = trimbelo::ProgramMapRow{1, program, 100, 64, 0, 0};
    trimbelo::sendAuditionSetup(doc, synth, nullptr);

    const std::array<std::uint8_t, 3> noteOn{0x90, 60, 100};
    std::size_t frames = 0;
    std::size_t runs = 0;
    for (auto _ : state) {
        synth.send(noteOn);
        frames += framesUntilSound(synth, static_cast<std::size_t>(kRate));
        ++runs;
        state.PauseTiming();
        silence(synth);
        state.ResumeTiming();
    }
    const double meanFrames = runs == 0 ? 0.0 : static_cast<double>(frames) / runs;
    state.counters["frames_before_sound"] = meanFrames;
    state.counters["audio_ms_before_sound"] = meanFrames / kRate * 1000.0;
    state.counters["period_ms"] = kPeriod / kRate * 1000.0;
    state.counters["buffer_ms"] = synth.periods() * kPeriod / kRate * 1000.0;
}

void BM_SendToFirstSoundPiano(benchmark::State& state) {
    sendToFirstSound(state, 0);
}
void BM_SendToFirstSoundOrgan(benchmark::State& state) {
    sendToFirstSound(state, 19);
}

BENCHMARK(BM_SendToFirstSoundPiano)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SendToFirstSoundOrgan)->Unit(benchmark::kMicrosecond);

BuiltInSynthOptions offline(const benchmark::State& state) {
    BuiltInSynthOptions options;
    options.offline = true;
    options.sampleRate = kRate;
    options.wholeSoundFont = state.range(0) == 1;
    return options;
}

// Starting the synthesiser: settings, SoundFont load (what choosing the device costs), with
// the presets loaded as programs ask for them (whole:0) or all at once (whole:1).
void BM_StartOffline(benchmark::State& state) {
    for (auto _ : state) {
        BuiltInSynth synth(offline(state));
        benchmark::DoNotOptimize(synth.start());
    }
}
BENCHMARK(BM_StartOffline)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first note of a program that no channel has played since the start, from send to
// sound: it reads the program's samples, and on demand its preset first.
void BM_FirstNoteOfANewProgram(benchmark::State& state) {
    const std::array<std::uint8_t, 5> play{0xC0, 48, 0x90, 60, 100}; // strings
    for (auto _ : state) {
        state.PauseTiming();
        BuiltInSynth synth(offline(state));
        if (!synth.start()) {
            state.SkipWithError(synth.failureText().c_str());
            return;
        }
        state.ResumeTiming();
        synth.send(play);
        benchmark::DoNotOptimize(framesUntilSound(synth, static_cast<std::size_t>(kRate)));
    }
}
BENCHMARK(BM_FirstNoteOfANewProgram)
    ->ArgName("whole")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
