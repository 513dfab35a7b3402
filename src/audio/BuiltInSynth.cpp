#include "BuiltInSynth.h"

#include "RtWakeup.h"
#include "SilenceWatch.h"
#include "SoundFontOnDemand.h"
#include "SynthChoices.h"

#include "common/CallbackGuard.h"
#include "common/Format.h"
#include "common/Texts.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace trimbelo::audio {

namespace {

struct Options {
    std::vector<std::string> names;
    bool incomplete = false; // a name could not be kept
};

// Called by FluidSynth, which an exception must not cross: a name that cannot be kept is
// left out, and the drivers left are still tried.
void collectOption(void* data, const char* /*name*/, const char* option) {
    auto* options = static_cast<Options*>(data);
    callGuarded([&] { options->names.emplace_back(option); },
                [options](std::string_view) { options->incomplete = true; });
}

std::vector<std::string> availableAudioDrivers(fluid_settings_t* settings) {
    Options out;
    fluid_settings_foreach_option(settings, "audio.driver", &out, collectOption);
    return std::move(out.names);
}

// FluidSynth writes its errors to stderr, also for each audio driver it cannot open (no
// PulseAudio server, no sound card); the failure text says what the user needs to know.
void quietFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
    });
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) {
        out += out.empty() ? n : ", " + n;
    }
    return out;
}

// FluidSynth's JACK driver opens a client named after this process (audio.jack.id): no
// other program of ours opens that name, so it needs no guard.
void deleteDriver(fluid_settings_t*, fluid_audio_driver_t* driver) {
    delete_fluid_audio_driver(driver);
}

} // namespace

// FluidSynth's objects, released in the order they depend on each other, and what stops
// the audio output after a silence and opens it again: the audio thread counts the
// silence and wakes the output thread (a write to an eventfd: no lock, no futex), which
// closes the output (a driver cannot be closed from its own thread). A message sent while
// paused asks the same thread to open the output again (opening a JACK client may wait on
// the server for seconds, never on the caller's thread); what is sent meanwhile waits in
// order and plays once the output is open. The thread sleeps until asked, so that an idle
// synthesiser wakes nothing.
struct BuiltInSynth::Fluid {
    explicit Fluid(std::int64_t silenceLimit) : silence(silenceLimit) {}

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_audio_driver_t* driver = nullptr;
    // The SoundFont's presets as programs ask for them; none when it is loaded whole.
    std::unique_ptr<SoundFontOnDemand> presets;

    mutable std::mutex outputMutex; // paused, reopening, pending, reopenFailed
    bool paused = false;
    bool reopening = false;
    bool reopenFailed = false;
    std::vector<std::uint8_t> pending; // sent while the output opens again
    std::function<void(std::span<const std::uint8_t>)> playBytes;
    SilenceWatch silence;
    std::atomic<bool> pauseAsked{false};
    std::atomic<bool> quitting{false};
    RtWakeup wake;
    std::thread pauser;

    ~Fluid() {
        if (pauser.joinable()) {
            quitting = true;
            wake.signal();
            pauser.join();
        }
        if (driver != nullptr) {
            deleteDriver(settings, driver);
        }
        if (synth != nullptr) {
            delete_fluid_synth(synth);
        }
        presets.reset();
        if (settings != nullptr) {
            delete_fluid_settings(settings);
        }
    }

    // The audio driver's callback: the synthesiser's sound, effects mixed in, into the
    // first two of the driver's zeroed buffers.
    int process(int frames, int nfx, float* fx[], int nout, float* out[]) {
        if (nout < 2) {
            return fluid_synth_process(synth, frames, nfx, fx, nout, out);
        }
        float* mix[2] = {out[0], out[1]};
        for (float* channel : mix) {
            std::fill_n(channel, frames, 0.0f);
        }
        const int result = fluid_synth_process(synth, frames, 2, mix, 2, mix);
        float peak = 0.0f;
        for (float* channel : mix) {
            for (int i = 0; i < frames; ++i) {
                peak = std::max(peak, std::fabs(channel[i]));
            }
        }
        if (silence.played(frames, peak)) {
            pauseAsked = true;
            wake.signal();
        }
        return result;
    }

    bool openDriver() {
        driver = new_fluid_audio_driver2(
            settings,
            [](void* data, int frames, int nfx, float* fx[], int nout, float* out[]) {
                return static_cast<Fluid*>(data)->process(frames, nfx, fx, nout, out);
            },
            this);
        return driver != nullptr;
    }

    void reopenIfAsked() {
        {
            const std::lock_guard lock(outputMutex);
            if (!reopening) {
                return;
            }
        }
        // Unlocked: a send meanwhile only adds to pending.
        const bool opened = openDriver();
        const std::lock_guard lock(outputMutex);
        reopening = false;
        paused = !opened;
        reopenFailed = !opened;
        // Played either way: program changes and the like are the synthesiser's state.
        playBytes(pending);
        pending.clear();
    }

    void pauseIfAsked() {
        if (!pauseAsked.exchange(false)) {
            return;
        }
        const std::lock_guard lock(outputMutex);
        // A message sent since the audio thread asked has reset the silence.
        if (silence.reached() && driver != nullptr && !reopening) {
            deleteDriver(settings, driver);
            driver = nullptr;
            paused = true;
        }
    }

    void pauseWhenAsked() {
        while (!quitting) {
            wake.wait(std::chrono::milliseconds(-1));
            if (!quitting) {
                reopenIfAsked();
                pauseIfAsked();
            }
        }
    }
};

BuiltInSynth::BuiltInSynth(BuiltInSynthOptions options) : options_(std::move(options)) {}

BuiltInSynth::BuiltInSynth(std::function<BuiltInSynthOptions()> options)
    : optionsSource_(std::move(options)) {}

BuiltInSynth::~BuiltInSynth() {
    fluid_.reset(); // its thread plays through this object's play()
}

bool BuiltInSynth::isRunning() const {
    return fluid_ != nullptr;
}

bool BuiltInSynth::fail(const std::string& reason) {
    failureText_ = formatText(texts::kBuiltInSynthCannotStart, reason);
    soundFontPath_.clear();
    audioDriverName_.clear();
    return false;
}

bool BuiltInSynth::start() {
    if (isRunning()) {
        return true;
    }
    if (optionsSource_) {
        options_ = optionsSource_();
    }
    return startWithOptions();
}

bool BuiltInSynth::start(BuiltInSynthOptions options) {
    if (isRunning()) {
        return true;
    }
    options_ = std::move(options);
    return startWithOptions();
}

bool BuiltInSynth::startWithOptions() {
    failureText_.clear();
    quietFluidSynth();
    auto fluid = std::make_unique<Fluid>(
        static_cast<std::int64_t>(options_.pauseAfterSilence * options_.sampleRate));
    fluid->settings = new_fluid_settings();
    if (fluid->settings == nullptr) {
        return fail(std::string(texts::kSynthSetupFailed));
    }
    fluid_settings_setnum(fluid->settings, "synth.sample-rate", options_.sampleRate);
    // A General MIDI set is large (FluidR3 is 148 MB) and an audition plays a few of its
    // programs: only the samples of programs that channels select are read, and a channel
    // selects its program at its first note (see play).
    fluid_settings_setint(fluid->settings, "synth.dynamic-sample-loading", 1);
    // Under JACK the output is heard only once connected to the playback ports.
    fluid_settings_setint(fluid->settings, "audio.jack.autoconnect", 1);
    // jackd names a client's socket after the client's name alone: two programs opening
    // clients of one name at once take each other's socket and hang, so the name is the
    // process's own.
    const std::string jackName = "blent-synth-" + std::to_string(::getpid());
    fluid_settings_setstr(fluid->settings, "audio.jack.id", jackName.c_str());
    fluid->synth = new_fluid_synth(fluid->settings);
    if (fluid->synth == nullptr) {
        return fail(std::string(texts::kSynthSetupFailed));
    }

    const auto soundFont = chooseSoundFont(options_.soundFont, isFile);
    if (!soundFont) {
        return fail(std::string(texts::kSynthNoSoundFont));
    }
    bool loaded = false;
    if (auto index = options_.wholeSoundFont ? std::nullopt : SoundFontIndex::read(*soundFont)) {
        fluid->presets =
            std::make_unique<SoundFontOnDemand>(fluid->synth, fluid->settings, std::move(*index));
        loaded = fluid->presets->start();
    } else {
        loaded = fluid_synth_sfload(fluid->synth, soundFont->c_str(), 0) != FLUID_FAILED;
    }
    if (!loaded) {
        return fail(formatText(texts::kSynthSoundFontUnreadable, *soundFont));
    }

    std::string driverName;
    if (!options_.offline) {
        const auto order = audioDriverOrder(options_.audioDriver, options_.midiApiIsJack,
                                            availableAudioDrivers(fluid->settings));
        for (const std::string& name : order) {
            if (fluid_settings_setstr(fluid->settings, "audio.driver", name.c_str()) != FLUID_OK) {
                continue;
            }
            if (openAudioOutput(*fluid)) {
                driverName = name;
                break;
            }
        }
        if (fluid->driver == nullptr) {
            return fail(formatText(texts::kSynthNoAudioOutput, joined(order)));
        }
        if (options_.pauseAfterSilence > 0) {
            fluid->playBytes = [this](std::span<const std::uint8_t> bytes) {
                for (const MidiEvent& event : parseMidiBytes(bytes)) {
                    play(event);
                }
            };
            fluid->pauser = std::thread([f = fluid.get()] { f->pauseWhenAsked(); });
        }
    }

    fluid_ = std::move(fluid);
    programs_.fill(0);
    soundFontPath_ = *soundFont;
    audioDriverName_ = driverName;
    return true;
}

bool BuiltInSynth::openAudioOutput(Fluid& fluid) {
    return fluid.openDriver();
}

void BuiltInSynth::stop() {
    fluid_.reset();
    soundFontPath_.clear();
    audioDriverName_.clear();
}

int BuiltInSynth::periodSize() const {
    int value = 0;
    if (fluid_ != nullptr) {
        fluid_settings_getint(fluid_->settings, "audio.period-size", &value);
    }
    return value;
}

int BuiltInSynth::periods() const {
    int value = 0;
    if (fluid_ != nullptr) {
        fluid_settings_getint(fluid_->settings, "audio.periods", &value);
    }
    return value;
}

Result BuiltInSynth::send(std::span<const std::uint8_t> bytes) {
    if (!isRunning()) {
        return Result::SendDeviceNotOpen;
    }
    if (bytes.empty()) {
        return Result::SendZeroLength;
    }
    const std::lock_guard lock(fluid_->outputMutex);
    fluid_->silence.reset();
    Result result = Result::Success;
    if (fluid_->reopening) {
        fluid_->pending.insert(fluid_->pending.end(), bytes.begin(), bytes.end());
        return result;
    }
    if (fluid_->paused && !options_.offline) {
        // Played once the output is open again: opening the JACK output silences what
        // sounds. The output thread opens it; a failure shows at the next send.
        result = fluid_->reopenFailed ? Result::SendDeviceNotOpen : Result::Success;
        fluid_->reopening = true;
        fluid_->pending.assign(bytes.begin(), bytes.end());
        fluid_->wake.signal();
        return result;
    }
    fluid_->paused = false;
    for (const MidiEvent& event : parseMidiBytes(bytes)) {
        play(event);
    }
    return result;
}

bool BuiltInSynth::isPaused() const {
    if (!isRunning()) {
        return false;
    }
    const std::lock_guard lock(fluid_->outputMutex);
    return fluid_->paused && !fluid_->reopening;
}

void BuiltInSynth::play(const MidiEvent& e) {
    // Results are not looked at: a note-off for a silent note, or an unknown program, is
    // no failure of the output.
    fluid_synth_t* s = fluid_->synth;
    const int ch = e.channel();
    switch (e.type()) {
    case 0x80:
        fluid_synth_noteoff(s, ch, e.data1);
        return;
    case 0x90: // velocity 0 is a note-off, which FluidSynth knows
        if (e.data2 > 0 && fluid_synth_get_channel_preset(s, ch) == nullptr) {
            selectProgram(ch, programs_[static_cast<std::size_t>(ch)]);
        }
        fluid_synth_noteon(s, ch, e.data1, e.data2);
        return;
    case 0xA0:
        fluid_synth_key_pressure(s, ch, e.data1, e.data2);
        return;
    case 0xB0:
        fluid_synth_cc(s, ch, e.data1, e.data2);
        return;
    case 0xC0:
        programs_[static_cast<std::size_t>(ch)] = e.data1;
        selectProgram(ch, e.data1);
        return;
    case 0xD0:
        fluid_synth_channel_pressure(s, ch, e.data1);
        return;
    case 0xE0:
        fluid_synth_pitch_bend(s, ch, e.data1 | (e.data2 << 7));
        return;
    default:
        break;
    }
    if (e.status == 0xF0 && e.sysex.size() > 2) {
        // FluidSynth takes the bytes between 0xF0 and 0xF7.
        const auto body = e.sysex.subspan(1, e.sysex.size() - 2);
        fluid_synth_sysex(s, reinterpret_cast<const char*>(body.data()),
                          static_cast<int>(body.size()), nullptr, nullptr, nullptr, 0);
    } else if (e.status == 0xFF) {
        programs_.fill(0);
        fluid_synth_system_reset(s);
    }
}

void BuiltInSynth::selectProgram(int channel, int program) {
    fluid_synth_t* s = fluid_->synth;
    if (fluid_->presets) {
        // The bank that bank select has set, which the program change takes.
        int soundFont = 0;
        int bank = 0;
        int preset = 0;
        fluid_synth_get_program(s, channel, &soundFont, &bank, &preset);
        fluid_->presets->prepare(bank, program);
    }
    fluid_synth_program_change(s, channel, program);
}

std::size_t BuiltInSynth::loadedPresetCount() const {
    std::size_t count = 0;
    for (int i = 0; isRunning() && i < fluid_synth_sfcount(fluid_->synth); ++i) {
        fluid_sfont_t* font = fluid_synth_get_sfont(fluid_->synth, i);
        fluid_sfont_iteration_start(font);
        while (fluid_sfont_iteration_next(font) != nullptr) {
            ++count;
        }
    }
    return count;
}

void BuiltInSynth::render(std::span<float> left, std::span<float> right) {
    const std::size_t frames = std::min(left.size(), right.size());
    // With an audio driver the driver's thread renders; a second reader would steal its
    // samples.
    if (!isRunning() || !options_.offline) {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
        return;
    }
    fluid_synth_write_float(fluid_->synth, static_cast<int>(frames), left.data(), 0, 1,
                            right.data(), 0, 1);
    float peak = 0.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    }
    if (fluid_->silence.played(static_cast<std::int64_t>(frames), peak)) {
        const std::lock_guard lock(fluid_->outputMutex);
        fluid_->paused = true;
    }
}

std::optional<std::string>
BuiltInSynth::renderToFile(const std::string& path, std::int64_t frames,
                           const std::function<void(std::int64_t)>& beforeBlock) {
    if (!isRunning() || fluid_->driver != nullptr) {
        return std::string(texts::kSynthSetupFailed);
    }
    fluid_settings_setstr(fluid_->settings, "audio.file.name", path.c_str());
    fluid_settings_setstr(fluid_->settings, "audio.file.type", "wav");
    fluid_file_renderer_t* renderer = new_fluid_file_renderer(fluid_->synth);
    if (renderer == nullptr) {
        return std::string(texts::kRenderCannotOpen);
    }
    int block = 0;
    fluid_settings_getint(fluid_->settings, "audio.period-size", &block);
    block = std::max(block, 1);
    bool ok = true;
    for (std::int64_t at = 0; at < frames && ok; at += block) {
        beforeBlock(at);
        ok = fluid_file_renderer_process_block(renderer) == FLUID_OK;
    }
    delete_fluid_file_renderer(renderer);
    if (!ok) {
        return std::string(texts::kRenderWriteFailed);
    }
    return std::nullopt;
}

} // namespace trimbelo::audio
