#include "PortWatcher.h"

#if defined(TRIMBELO_HAVE_ALSA)
#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <thread>
#include <vector>
#endif

namespace trimbelo::midi {

#if defined(TRIMBELO_HAVE_ALSA)

namespace {

// How often the thread looks whether it is to stop while no announcement comes.
constexpr int kPollMilliseconds = 200;
// Changes that come within this time of the first are reported together.
constexpr int kGatherMilliseconds = 50;

// The sequencer announces every client and port that comes, goes or changes on its
// System:Announce port; one input port of our own, subscribed to it, hears them. The
// sequencer itself is part of the kernel and does not come and go.
class AlsaPortWatcher : public PortWatcher {
public:
    AlsaPortWatcher(snd_seq_t* seq, Listener listener)
        : seq_(seq), listener_(std::move(listener)), thread_([this] { run(); }) {}

    ~AlsaPortWatcher() override {
        stopping_ = true;
        thread_.join();
        snd_seq_close(seq_);
    }

private:
    // The names as the ports list them: "client:port client-number:port-number".
    std::vector<std::string> listPorts() {
        std::vector<std::string> names;
        snd_seq_client_info_t* client = nullptr;
        snd_seq_port_info_t* port = nullptr;
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&port);
        snd_seq_client_info_set_client(client, -1);
        while (snd_seq_query_next_client(seq_, client) >= 0) {
            const int number = snd_seq_client_info_get_client(client);
            snd_seq_port_info_set_client(port, number);
            snd_seq_port_info_set_port(port, -1);
            while (snd_seq_query_next_port(seq_, port) >= 0) {
                names.push_back(std::string(snd_seq_client_info_get_name(client)) + ":" +
                                snd_seq_port_info_get_name(port) + " " + std::to_string(number) +
                                ":" + std::to_string(snd_seq_port_info_get_port(port)));
            }
        }
        return names;
    }

    // Reads every event that is waiting; true when one of them announced a change.
    bool drain() {
        bool changed = false;
        for (;;) {
            snd_seq_event_t* event = nullptr;
            const int got = snd_seq_event_input(seq_, &event);
            if (got == -ENOSPC) {
                return true; // announcements were lost: the list is taken anyway
            }
            if (got < 0 || event == nullptr) {
                break;
            }
            switch (event->type) {
            case SND_SEQ_EVENT_CLIENT_START:
            case SND_SEQ_EVENT_CLIENT_EXIT:
            case SND_SEQ_EVENT_CLIENT_CHANGE:
            case SND_SEQ_EVENT_PORT_START:
            case SND_SEQ_EVENT_PORT_EXIT:
            case SND_SEQ_EVENT_PORT_CHANGE:
                changed = true;
                break;
            default:
                break;
            }
        }
        return changed;
    }

    void run() {
        std::vector<pollfd> fds(
            static_cast<std::size_t>(snd_seq_poll_descriptors_count(seq_, POLLIN)));
        snd_seq_poll_descriptors(seq_, fds.data(), static_cast<unsigned>(fds.size()), POLLIN);
        listener_(PortSnapshot{true, false, listPorts()});
        while (!stopping_) {
            if (::poll(fds.data(), fds.size(), kPollMilliseconds) > 0 && drain()) {
                // Let the rest of a program's ports come before the list is taken.
                std::this_thread::sleep_for(std::chrono::milliseconds(kGatherMilliseconds));
                drain();
                listener_(PortSnapshot{true, false, listPorts()});
            }
        }
    }

    snd_seq_t* seq_;
    Listener listener_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

} // namespace

std::unique_ptr<PortWatcher> makeAlsaPortWatcher(PortWatcher::Listener listener) {
    if (!alsaAvailable()) {
        return nullptr;
    }
    quietMidiLibraries();
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
        return nullptr;
    }
    snd_seq_set_client_name(seq, "trimbelo-watch");
    const int port = snd_seq_create_simple_port(
        seq, "announce",
        SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
        SND_SEQ_PORT_TYPE_APPLICATION);
    if (port < 0 ||
        snd_seq_connect_from(seq, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0) {
        snd_seq_close(seq);
        return nullptr;
    }
    return std::make_unique<AlsaPortWatcher>(seq, std::move(listener));
}

#else

std::unique_ptr<PortWatcher> makeAlsaPortWatcher(PortWatcher::Listener) {
    return nullptr;
}

#endif

} // namespace trimbelo::midi
