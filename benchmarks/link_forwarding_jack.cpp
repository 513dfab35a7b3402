// Conduo's link over JACK beside a direct connection, in one run: a sender client writes
// numbered messages inside its own process callback and a receiver client notes the cycle
// each arrives in. Reported: the periods a message spends on the way (the share that left
// in the cycle it was sent, and the 99th percentile), and what arrived of a burst of n
// messages a cycle (n = the benchmark's argument; n x sample rate / period is the rate).
//
//   link_forwarding_jack      (a JACK server, JACK_DEFAULT_SERVER; at -p 64 and at -p 256)

#include "Link.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The two ends, each a client of its own so that the graph runs sender, link, receiver.
class Ends {
public:
    // When either client fails to open, this returns early with ok_ still false, and the
    // destructor closes the one that did open. The process id in the names keeps two runs on one
    // server apart.
    Ends() {
        const std::string tag = std::to_string(::getpid());
        sender_ = jack_client_open(("bench-send-" + tag).c_str(), JackNoStartServer, nullptr);
        receiver_ = jack_client_open(("bench-recv-" + tag).c_str(), JackNoStartServer, nullptr);
        if (sender_ == nullptr || receiver_ == nullptr) {
            return;
        }
        out_ = jack_port_register(sender_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        in_ = jack_port_register(receiver_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        // JACK wants the callbacks set before a client is activated. The two vectors get their
        // full size before that as well, because the callbacks index them and must not allocate.
        jack_set_process_callback(sender_, &Ends::onSend, this);
        jack_set_process_callback(receiver_, &Ends::onReceive, this);
        sentAt_.assign(kMost, 0);
        arrivedAt_.assign(kMost, 0);
        ok_ = jack_activate(sender_) == 0 && jack_activate(receiver_) == 0;
    }
    ~Ends() {
        for (jack_client_t* c : {sender_, receiver_}) {
            if (c != nullptr) {
                // Deactivating first ends the callbacks, which reach into this object, before its
                // vectors are destroyed.
                jack_deactivate(c);
                jack_client_close(c);
            }
        }
    }
    bool ok() const { return ok_; }
    // The port names exist once both clients have opened, so callers check ok() first.
    std::string senderPort() const { return jack_port_name(out_); }
    std::string receiverPort() const { return jack_port_name(in_); }
    jack_client_t* client() const { return sender_; }

    // Sends perCycle messages in each of cycles cycles and waits for what comes.
    void run(int perCycle, int cycles) {
        received_.store(0);
        std::fill(arrivedAt_.begin(), arrivedAt_.end(), 0);
        // The cap keeps every message number within the vectors and within what the message can
        // carry.
        total_ = std::min(perCycle * cycles, kMost);
        perCycle_ = perCycle;
        next_.store(0);
        // This store comes last because it releases the send callback, which then reads total_,
        // perCycle_ and next_. The callback clears the flag itself in the cycle that writes the
        // last message, and that ends the wait below.
        sending_.store(true);
        while (sending_.load()) {
            std::this_thread::sleep_for(1ms);
        }
        std::this_thread::sleep_for(100ms); // the last ones on their way
    }
    int received() const { return received_.load(); }
    // Periods from sending to arriving of each message that arrived.
    std::vector<double> periods() const {
        std::vector<double> p;
        const double frames = jack_get_buffer_size(sender_);
        for (int i = 0; i < total_; ++i) {
            if (arrivedAt_[i] != 0) {
                // Both times are the starts of cycles, so the result is in whole periods; the 1
                // that onReceive added is taken off again. Sent at 1000 and stored as 1257 with
                // 256 frames a period gives 256 / 256 = 1; stored as 1001 it gives 0, the same
                // cycle.
                p.push_back(double(arrivedAt_[i] - 1 - sentAt_[i]) / frames);
            }
        }
        return p;
    }

private:
    static constexpr int kMost = 1 << 16; // the 14 bits of a pitch bend, four channels

    static int onSend(jack_nframes_t frames, void* self) {
        auto* e = static_cast<Ends*>(self);
        void* buffer = jack_port_get_buffer(e->out_, frames);
        // JACK needs the output buffer cleared in every cycle, also in one that sends nothing, or
        // old events could go out again.
        jack_midi_clear_buffer(buffer);
        if (!e->sending_.load()) {
            return 0;
        }
        const jack_nframes_t now = jack_last_frame_time(e->sender_);
        int n = e->next_.load();
        for (int k = 0; k < e->perCycle_ && n < e->total_; ++k, ++n) {
            // The number travels as a pitch bend: its top two bits as the channel, then the low
            // and the high seven bits. 20000 becomes 0xE1, 32, 28, and onReceive puts it together
            // again as 16384 + 32 + 28 * 128.
            const std::uint8_t m[3] = {static_cast<std::uint8_t>(0xE0 | (n >> 14)),
                                       static_cast<std::uint8_t>(n & 0x7F),
                                       static_cast<std::uint8_t>((n >> 7) & 0x7F)};
            e->sentAt_[n] = now;
            // Spreads the messages evenly over the period, in the rising order JACK asks for: 4 in
            // 256 frames go at 0, 64, 128 and 192, while 4096 put 16 on each frame. The last
            // offset stays below the period. A message that finds no room in the buffer is not
            // tried again and still counts as sent, so it shows up as a loss.
            jack_midi_event_write(buffer,
                                  static_cast<jack_nframes_t>(k) * frames /
                                      static_cast<jack_nframes_t>(e->perCycle_),
                                  m, 3);
        }
        e->next_.store(n);
        if (n >= e->total_) {
            e->sending_.store(false);
        }
        return 0;
    }
    static int onReceive(jack_nframes_t frames, void* self) {
        auto* e = static_cast<Ends*>(self);
        void* buffer = jack_port_get_buffer(e->in_, frames);
        const jack_nframes_t now = jack_last_frame_time(e->receiver_);
        const std::uint32_t count = jack_midi_get_event_count(buffer);
        for (std::uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t ev{};
            // Other messages on the port are passed over, so they neither count nor disturb the
            // times.
            if (jack_midi_event_get(&ev, buffer, i) == 0 && ev.size == 3 &&
                (ev.buffer[0] & 0xF0) == 0xE0) {
                const int n = ((ev.buffer[0] & 0x0F) << 14) | ev.buffer[1] | (ev.buffer[2] << 7);
                // The channel nibble can carry numbers far above kMost, so this test also keeps
                // the index inside arrivedAt_.
                if (n < e->total_) {
                    e->arrivedAt_[n] = now + 1; // never 0
                    // This counts arrivals, not distinct numbers: a message that came twice would
                    // count twice and keep its later time.
                    e->received_.fetch_add(1);
                }
            }
        }
        return 0;
    }

    jack_client_t* sender_ = nullptr;
    jack_client_t* receiver_ = nullptr;
    jack_port_t* out_ = nullptr;
    jack_port_t* in_ = nullptr;
    bool ok_ = false;
    std::vector<jack_nframes_t> sentAt_;
    // The start of the arrival cycle plus 1, by message number; 0 stands for a message that has
    // not arrived.
    std::vector<jack_nframes_t> arrivedAt_;
    int total_ = 0;
    int perCycle_ = 1;
    std::atomic<int> next_{0};
    std::atomic<bool> sending_{false};
    std::atomic<int> received_{0};
};

// Connects the ends through Conduo's link (through) or directly.
struct Route {
    // The caller's Ends must outlive the route, since the destructor asks it for port names;
    // latency and burst declare it first for that reason. The pause at the end gives the JACK
    // graph time to take up the new connections before anything is sent.
    Route(Ends& ends, bool through) : ends_(ends) {
        if (through) {
            link_ = std::make_unique<trimbelo::link::Link>(trimbelo::link::Link::Options{
                trimbelo::midi::MidiApi::Jack, "bench-conduo", false});
            ok = link_->openInput(ends.senderPort()) && link_->openOutput(ends.receiverPort());
            link_->setLinkOn(true);
        } else {
            ok = jack_connect(ends.client(), ends.senderPort().c_str(),
                              ends.receiverPort().c_str()) == 0;
        }
        std::this_thread::sleep_for(100ms);
    }
    ~Route() {
        // Just the direct connection is undone by hand; with a link, destroying link_ is left to
        // end the route.
        if (!link_) {
            jack_disconnect(ends_.client(), ends_.senderPort().c_str(),
                            ends_.receiverPort().c_str());
        }
    }
    Ends& ends_;
    std::unique_ptr<trimbelo::link::Link> link_;
    bool ok = false;
};

void latency(benchmark::State& state, bool through) {
    Ends ends;
    if (!ends.ok()) {
        state.SkipWithError("no JACK server (JACK_DEFAULT_SERVER)");
        return;
    }
    Route route(ends, through);
    if (!route.ok) {
        state.SkipWithError("the route did not connect");
        return;
    }
    std::vector<double> all;
    for (auto _ : state) {
        // One message a cycle for 2000 cycles, which at 48000 Hz and 256 frames takes about 10.7
        // s.
        ends.run(1, 2000);
        const auto p = ends.periods();
        all.insert(all.end(), p.begin(), p.end());
    }
    std::sort(all.begin(), all.end());
    // Delays are whole periods, so 0.5 separates those of the same cycle from the rest. Messages
    // that never arrived are not in the list, so the share is of those that did.
    const auto inCycle = std::count_if(all.begin(), all.end(), [](double p) { return p < 0.5; });
    state.counters["same_cycle_pct"] = all.empty() ? 0.0 : 100.0 * double(inCycle) / all.size();
    // With 2000 delays this picks index 1980 of the sorted list; -1 tells that nothing arrived.
    state.counters["p99_periods"] = all.empty() ? -1.0 : all[all.size() * 99 / 100];
    state.counters["period_frames"] = jack_get_buffer_size(ends.client());
}

void burst(benchmark::State& state, bool through) {
    Ends ends;
    if (!ends.ok()) {
        state.SkipWithError("no JACK server (JACK_DEFAULT_SERVER)");
        return;
    }
    Route route(ends, through);
    if (!route.ok) {
        state.SkipWithError("the route did not connect");
        return;
    }
    const int perCycle = static_cast<int>(state.range(0));
    // Keeps the total at 32768 messages for each registered rate: 128 cycles of 256, or 8 cycles
    // of 4096.
    const int cycles = std::max(1, 32768 / perCycle);
    double received = 0;
    for (auto _ : state) {
        ends.run(perCycle, cycles);
        received += ends.received();
    }
    // Repeats the cap that run() applies, so the two limits have to change together or the
    // percentage would be off.
    const double sent = double(std::min(perCycle * cycles, 1 << 16)) * state.iterations();
    state.counters["received_pct"] = 100.0 * received / sent;
    // The rate offered, worked out and not measured: 256 messages in periods of 256 frames at
    // 48000 Hz make 48000 a second.
    state.counters["msgs_per_s"] = double(perCycle) * jack_get_sample_rate(ends.client()) /
                                   jack_get_buffer_size(ends.client());
}

void BM_LatencyDirect(benchmark::State& state) {
    latency(state, false);
}
void BM_LatencyThroughConduo(benchmark::State& state) {
    latency(state, true);
}
void BM_BurstDirect(benchmark::State& state) {
    burst(state, false);
}
void BM_BurstThroughConduo(benchmark::State& state) {
    burst(state, true);
}

// Real time is used because this thread mostly sleeps while JACK's threads do the work, so its
// processor time would say little.
BENCHMARK(BM_LatencyDirect)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatencyThroughConduo)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// The doubling range gives five runs: 256, 512, 1024, 2048 and 4096 messages a cycle.
BENCHMARK(BM_BurstDirect)
    ->RangeMultiplier(2)
    ->Range(256, 4096)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BurstThroughConduo)
    ->RangeMultiplier(2)
    ->Range(256, 4096)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
