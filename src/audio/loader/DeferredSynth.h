#pragma once

#include "StartableSynth.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace trimbelo::audio {

// The built-in synthesiser as Blent starts it, so that neither the SoundFont nor the audio
// output keeps the window from showing: a start asked for before release() is held, and
// runs on a worker once release() comes, or at once when a message comes first. Messages
// sent while it starts are kept and played in order when it runs (dropped if it fails).
// Starts after release() and after the worker has finished run on the caller's thread.
class DeferredSynth : public AuditionSynth {
public:
    using OptionsSource = std::function<BuiltInSynthOptions()>;
    // Called on the worker when its start has ended, with whether the synthesiser runs.
    using Started = std::function<void(bool running)>;

    // The options are read when the start begins, on the thread that starts it or lets it
    // go (never on the worker).
    DeferredSynth(StartableSynth& synth, OptionsSource options);
    ~DeferredSynth() override;
    DeferredSynth(const DeferredSynth&) = delete;
    DeferredSynth& operator=(const DeferredSynth&) = delete;

    // Who hears how the worker's start ended; empty for nobody.
    void onStarted(Started started);
    // The window is up: a held start goes to the worker.
    void release();
    // Returns once no start runs on the worker.
    void waitForStart();

    // True at once while held or starting (the outcome comes through Started).
    bool start() override;
    // Waits for a start on the worker to end first.
    void stop() override;
    bool isRunning() const override;
    const std::string& failureText() const override;
    Result send(std::span<const std::uint8_t> bytes) override;

private:
    enum class State { Idle, Held, Starting };
    void startOnWorker(); // with mutex_ held
    void joinWorker();

    StartableSynth& synth_;
    OptionsSource options_;
    Started started_;
    mutable std::mutex mutex_;
    State state_ = State::Idle;
    bool released_ = false;
    std::vector<std::vector<std::uint8_t>> waiting_;
    std::thread worker_;
};

} // namespace trimbelo::audio
