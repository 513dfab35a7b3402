// The built-in synthesiser's audio output over JACK: the time from a note-on sent to it
// until its sound reaches a JACK client that listens to its output, after ten seconds of
// silence have stopped the output, and beside it while the output runs. The listener
// connects to the synthesiser's ports as soon as they appear, so a restart's time is in it.
//
//   jackd -d dummy -r 48000 -p 256 &     (JACK_DEFAULT_SERVER names the server)
//   audio_first_note_after_pause_jack

#include "BuiltInSynth.h"

#include <benchmark/benchmark.h>
#include <jack/jack.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using trimbelo::audio::BuiltInSynth;
using trimbelo::audio::BuiltInSynthOptions;
using Clock = std::chrono::steady_clock;

// A JACK client with two inputs that notes when sound first arrives on them, and connects
// the synthesiser's outputs to them whenever they (re)appear.
class Listener {
public:
    explicit Listener(std::string sourcePrefix) : prefix_(std::move(sourcePrefix)) {
        const std::string name = "bench-listen-" + std::to_string(::getpid());
        client_ = jack_client_open(name.c_str(), JackNoStartServer, nullptr);
        if (client_ == nullptr) {
            return;
        }
        for (const char* port : {"in_l", "in_r"}) {
            inputs_.push_back(
                jack_port_register(client_, port, JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
        }
        jack_set_process_callback(client_, &Listener::process, this);
        jack_set_port_registration_callback(client_, &Listener::registered, this);
        jack_activate(client_);
        connector_ = std::thread([this] { connectWhenAsked(); });
    }
    ~Listener() {
        if (client_ == nullptr) {
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        connector_.join();
        jack_client_close(client_);
    }
    bool ok() const { return client_ != nullptr; }
    jack_nframes_t rate() const { return jack_get_sample_rate(client_); }
    jack_nframes_t period() const { return jack_get_buffer_size(client_); }

    void arm() {
        heard_ = false;
        armed_ = true;
    }
    // The time of the first sound since arm(), waiting up to limit for it.
    std::optional<Clock::time_point> waitForSound(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!heard_.load() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return heard_.load() ? std::optional(heardAt_) : std::nullopt;
    }
    void connectNow() {
        {
            const std::lock_guard lock(mutex_);
            pending_ = true;
        }
        wake_.notify_one();
    }

private:
    static int process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Listener*>(arg);
        if (!self->armed_.load()) {
            return 0;
        }
        for (jack_port_t* port : self->inputs_) {
            const auto* in = static_cast<const float*>(jack_port_get_buffer(port, frames));
            for (jack_nframes_t i = 0; i < frames; ++i) {
                if (std::fabs(in[i]) > 1e-4f) {
                    self->heardAt_ = Clock::now();
                    self->armed_ = false;
                    self->heard_ = true;
                    return 0;
                }
            }
        }
        return 0;
    }
    static void registered(jack_port_id_t, int reg, void* arg) {
        if (reg != 0) {
            static_cast<Listener*>(arg)->connectNow(); // never from JACK's own thread
        }
    }
    void connectWhenAsked() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || quit_; });
            if (quit_) {
                return;
            }
            pending_ = false;
            lock.unlock();
            // Ports of a client that is not active yet cannot be connected: tried again
            // until they can, for up to a second.
            for (int tries = 0; tries < 5000 && !connectAll(); ++tries) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            lock.lock();
        }
    }

    bool connectAll() {
        const char** ports = jack_get_ports(client_, (prefix_ + ".*").c_str(),
                                            JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
        bool all = ports != nullptr;
        for (std::size_t i = 0; ports != nullptr && ports[i] != nullptr && i < 2; ++i) {
            const int r = jack_connect(client_, ports[i], jack_port_name(inputs_[i]));
            all = all && (r == 0 || r == EEXIST);
        }
        jack_free(ports);
        return all;
    }

    std::string prefix_;
    jack_client_t* client_ = nullptr;
    std::vector<jack_port_t*> inputs_;
    std::atomic<bool> armed_{false};
    std::atomic<bool> heard_{false};
    Clock::time_point heardAt_;
    std::thread connector_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false;
    bool quit_ = false;
};

const std::vector<std::uint8_t> kNoteOn{0x90, 60, 100};
const std::vector<std::uint8_t> kNoteOff{0x80, 60, 0, 0xB0, 120, 0}; // and All Sound Off

void firstNote(benchmark::State& state, bool afterPause) {
    BuiltInSynthOptions options;
    options.audioDriver = "jack";
    options.midiApiIsJack = true;
    BuiltInSynth synth(options);
    Listener listener("blent-synth-" + std::to_string(::getpid()));
    if (!listener.ok()) {
        state.SkipWithError("no JACK server (JACK_DEFAULT_SERVER)");
        return;
    }
    if (!synth.start()) {
        state.SkipWithError(synth.failureText().c_str());
        return;
    }
    listener.connectNow();
    // The program's samples are read at its first note; that is not what is measured.
    synth.send(kNoteOn);
    double sendMs = 0;
    int runs = 0;
    for (auto _ : state) {
        synth.send(kNoteOff);
        if (afterPause) {
            const auto end = Clock::now() + std::chrono::seconds(15);
            while (!synth.isPaused() && Clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!synth.isPaused()) {
                state.SkipWithError("the output did not pause");
                return;
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the release ends
        }
        listener.arm();
        const auto sent = Clock::now();
        synth.send(kNoteOn);
        sendMs += std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        const auto heard = listener.waitForSound(std::chrono::seconds(2));
        if (!heard) {
            state.SkipWithError("no sound reached the listener");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*heard - sent).count());
        ++runs;
    }
    state.counters["send_ms"] = runs == 0 ? 0.0 : sendMs / runs;
    state.counters["period_ms"] = 1000.0 * listener.period() / listener.rate();
}

void BM_FirstNoteAfterTenSecondPause(benchmark::State& state) {
    firstNote(state, true);
}
void BM_NoteWhileOutputRuns(benchmark::State& state) {
    firstNote(state, false);
}

BENCHMARK(BM_FirstNoteAfterTenSecondPause)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteWhileOutputRuns)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
