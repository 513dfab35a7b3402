// Forwarding latency through Conduo's link over JACK: a sender writes 1000 note-ons, one
// every 2 ms, into the link's input; a receiver on the link's output notes when each
// arrives. Prints the median and maximum, the same for a direct connection without the
// link beside it, and the JACK period. Needs a running JACK server (JACK_DEFAULT_SERVER).
#include "JackServer.h"
#include "Link.h"
#include "LinkPeers.h"

#include <jack/jack.h>

#include <algorithm>
#include <cstdio>
#include <thread>

using namespace std::chrono_literals;
using trimbelo::integration::Bytes;
using trimbelo::integration::LinkPeers;

namespace {

constexpr int kMessages = 1000;

struct Figures {
    double medianMs = 0;
    double maxMs = 0;
    std::size_t received = 0;
};

// Sends the messages through whatever connects the peers and times each arrival.
Figures measure(LinkPeers& peers) {
    std::vector<std::chrono::steady_clock::time_point> sentAt;
    sentAt.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        const Bytes m{0x90, static_cast<std::uint8_t>(i & 0x7F),
                      static_cast<std::uint8_t>(1 + (i >> 7))};
        sentAt.push_back(std::chrono::steady_clock::now());
        peers.sender.send(m);
        std::this_thread::sleep_for(2ms);
    }
    peers.got.waitFor(kMessages, 2s);
    const auto arrived = peers.got.times();
    const auto messages = peers.got.messages();
    std::vector<double> ms;
    for (std::size_t k = 0; k < messages.size(); ++k) {
        const int i = messages[k][1] | ((messages[k][2] - 1) << 7);
        if (i >= 0 && i < kMessages) {
            ms.push_back(std::chrono::duration<double, std::milli>(arrived[k] - sentAt[i]).count());
        }
    }
    Figures f;
    f.received = ms.size();
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        f.medianMs = ms[ms.size() / 2];
        f.maxMs = ms.back();
    }
    return f;
}

} // namespace

int main() {
    trimbelo::integration::useJackServer();
    jack_client_t* client = jack_client_open("conduo-latency", JackNoStartServer, nullptr);
    if (client == nullptr) {
        std::fprintf(stderr, "conduo_latency: no JACK server running\n");
        return 1;
    }
    const jack_nframes_t period = jack_get_buffer_size(client);
    const jack_nframes_t rate = jack_get_sample_rate(client);
    jack_client_close(client);

    LinkPeers linked("latency");
    trimbelo::link::Link link({trimbelo::midi::MidiApi::Jack, "Conduo", false});
    link.openInput(linked.senderPort());
    link.openOutput(linked.receiverPort());
    link.setLinkOn(true);
    std::this_thread::sleep_for(100ms);
    const Figures through = measure(linked);

    LinkPeers direct("direct");
    // A direct connection: the receiver's own client listens to the sender.
    trimbelo::midi::MidiInputPort straight(trimbelo::midi::MidiApi::Jack, "cit-straight");
    straight.open(direct.senderPort(), direct.got.receiver());
    std::this_thread::sleep_for(100ms);
    const Figures plain = measure(direct);

    std::printf("JACK period: %u frames at %u Hz (%.2f ms)\n", period, rate,
                1000.0 * period / rate);
    std::printf("through Conduo: %zu of %d received, median %.3f ms, max %.3f ms\n",
                through.received, kMessages, through.medianMs, through.maxMs);
    std::printf("direct, for comparison: %zu of %d received, median %.3f ms, max %.3f ms\n",
                plain.received, kMessages, plain.medianMs, plain.maxMs);
    return through.received == kMessages ? 0 : 1;
}
