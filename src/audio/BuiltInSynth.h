#pragma once

#include "StartableSynth.h"

#include "audition/MidiByteParser.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace trimbelo::audio {

// The "Built-in synthesiser" audition device: MIDI bytes in, sound out of the desktop's
// audio through FluidSynth and a General MIDI SoundFont. Creating it is cheap; start()
// reads the SoundFont's index of presets (a preset's tables load when a program first
// asks for it, and its samples when a channel selects it) and opens the audio output, and may be
// called again after a failure to retry. After pauseAfterSilence of silence the output stops until
// the next message.
class BuiltInSynth : public StartableSynth {
public:
    explicit BuiltInSynth(BuiltInSynthOptions options = {});
    // Asks for its options at every start, so that a SoundFont chosen meanwhile is used.
    explicit BuiltInSynth(std::function<BuiltInSynthOptions()> options);
    ~BuiltInSynth() override;
    BuiltInSynth(const BuiltInSynth&) = delete;
    BuiltInSynth& operator=(const BuiltInSynth&) = delete;

    // True when running. On failure nothing is left open and failureText() says what is
    // missing.
    bool start() override;
    // Starts with these options instead of the ones given at construction.
    bool start(BuiltInSynthOptions options) override;
    void stop() override;
    bool isRunning() const override;

    // "The built-in synthesiser cannot start: ..." after a failed start, "" otherwise.
    const std::string& failureText() const override { return failureText_; }
    const std::string& soundFontPath() const { return soundFontPath_; }
    // The audio driver in use; "" offline or when not running.
    const std::string& audioDriverName() const { return audioDriverName_; }
    // Frames per audio period and periods per buffer asked of the PulseAudio and ALSA
    // drivers; under JACK the server's period applies.
    int periodSize() const;
    int periods() const;

    // Plays the messages at once, starting a paused output again first. SendDeviceNotOpen
    // when not running or when the paused output cannot start again, SendZeroLength for
    // an empty buffer. Safe to call while the audio driver renders.
    Result send(std::span<const std::uint8_t> bytes) override;

    // Offline: renders min(left.size(), right.size()) frames with fluid_synth_write_float.
    // Leaves silence when not running or when an audio driver is open.
    void render(std::span<float> left, std::span<float> right);

    // Offline: writes `frames` frames as a WAV file at path with FluidSynth's file
    // renderer, calling beforeBlock with the first frame of every block so that the caller
    // can send what is due by then. The reason on failure, nothing on success.
    std::optional<std::string> renderToFile(const std::string& path, std::int64_t frames,
                                            const std::function<void(std::int64_t)>& beforeBlock);
    // How many presets FluidSynth holds the tables of: all of the SoundFont's when it is
    // loaded whole, else those that programs have asked for.
    std::size_t loadedPresetCount() const;
    // Whether the output has stopped for silence (offline: whether render() would have).
    bool isPaused() const;

private:
    struct Fluid;
    void play(const MidiEvent& event);
    void selectProgram(int channel, int program);
    bool fail(const std::string& reason);
    bool startWithOptions();
    bool openAudioOutput(Fluid& fluid);

    BuiltInSynthOptions options_;
    std::function<BuiltInSynthOptions()> optionsSource_;
    std::unique_ptr<Fluid> fluid_;
    // The program each channel was last given, selected at its first note when no program
    // change came (the SoundFont is loaded with no program selected, so nothing is read).
    std::array<std::uint8_t, 16> programs_{};
    std::string failureText_;
    std::string soundFontPath_;
    std::string audioDriverName_;
};

} // namespace trimbelo::audio
