#include "PortWatcher.h"

#if defined(TRIMBELO_HAVE_JACK)
#include "JackCalls.h"
#include "JackClientLock.h"

#include "common/CallbackGuard.h"

#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>
#endif

namespace trimbelo::midi {

#if defined(TRIMBELO_HAVE_JACK)

namespace {

// Changes that come within this time of the first are reported together (a program
// registers its ports one after the other).
constexpr auto kGatherTime = std::chrono::milliseconds(50);
// While the server is away it is looked for this often.
constexpr auto kRetryTime = std::chrono::milliseconds(500);
// The owner waits no longer than this for the thread to end: it may be inside libjack.
constexpr auto kLongestStop = std::chrono::seconds(1);

// What the watcher's thread uses: shared with it, so that a thread held up inside libjack
// can be left to end by itself while the owner goes on.
struct WatchState {
    std::string name;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    bool changed = false;
    bool serverGone = false;
    bool finished = false;
    std::mutex listenerMutex; // held while the listener runs
    PortWatcher::Listener listener;

    void poke(bool gone) {
        {
            const std::lock_guard lock(mutex);
            changed = true;
            serverGone = serverGone || gone;
        }
        wake.notify_all();
    }
};

// JACK's callbacks run on its notification thread, where asking the server for anything
// is not allowed: they only wake the watcher's own thread, which lists the ports, and
// which opens and closes the client.
class JackPortWatcher : public PortWatcher {
public:
    explicit JackPortWatcher(Listener listener) : state_(std::make_shared<WatchState>()) {
        quietMidiLibraries();
        state_->name = "trimbelo-watch-" + std::to_string(::getpid());
        state_->listener = std::move(listener);
        thread_ = std::thread([state = state_] { run(*state); });
    }

    ~JackPortWatcher() override {
        {
            const std::lock_guard lock(state_->listenerMutex);
            state_->listener = nullptr; // never called again
        }
        std::unique_lock lock(state_->mutex);
        state_->stopping = true;
        state_->wake.notify_all();
        if (state_->wake.wait_for(lock, kLongestStop, [this] { return state_->finished; })) {
            lock.unlock();
            thread_.join();
        } else {
            lock.unlock();
            // Held up inside libjack: it ends by itself, on its own state, if ever.
            thread_.detach();
            noteJackClient("the JACK port watcher did not stop within 1 s; left behind");
        }
    }

private:
    static void onRegistration(jack_port_id_t, int, void* state) noexcept {
        callGuarded([state] { static_cast<WatchState*>(state)->poke(false); },
                    [](std::string_view) {});
    }
    static void onRename(jack_port_id_t, const char*, const char*, void* state) noexcept {
        callGuarded([state] { static_cast<WatchState*>(state)->poke(false); },
                    [](std::string_view) {});
    }
    static void onShutdown(jack_status_t, const char*, void* state) noexcept {
        callGuarded([state] { static_cast<WatchState*>(state)->poke(true); },
                    [](std::string_view) {});
    }

    static jack_client_t* openClient(WatchState& state) {
        auto* client = static_cast<jack_client_t*>(
            openJackClient(state.name, ClientNaming::OfProcess, nullptr));
        if (client == nullptr) {
            return nullptr;
        }
        jack_set_port_registration_callback(client, onRegistration, &state);
        jack_set_port_rename_callback(client, onRename, &state);
        jack_on_info_shutdown(client, onShutdown, &state);
        if (jack_activate(client) != 0) {
            closeJackClient(client, false);
            return nullptr;
        }
        return client;
    }

    static std::vector<std::string> listPorts(jack_client_t* client) {
        std::vector<std::string> names;
        const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, 0);
        if (ports != nullptr) {
            for (const char** p = ports; *p != nullptr; ++p) {
                names.emplace_back(*p);
            }
            jack_free(ports);
        }
        return names;
    }

    static void report(WatchState& state, bool present, bool systemChanged,
                       std::vector<std::string> ports) {
        if (systemChanged) {
            forgetMidiSystemProbes();
        }
        const std::lock_guard lock(state.listenerMutex);
        if (state.listener) {
            state.listener(PortSnapshot{present, systemChanged, std::move(ports)});
        }
    }

    static void run(WatchState& state) {
        callGuarded([&state] { watch(state); }, [](std::string_view) {});
        const std::lock_guard lock(state.mutex);
        state.finished = true;
        state.wake.notify_all();
    }

    static void watch(WatchState& state) {
        // A first list, for the ports that came between the owner's own listing and now.
        jack_client_t* client = openClient(state);
        if (client != nullptr) {
            report(state, true, false, listPorts(client));
        }
        std::unique_lock lock(state.mutex);
        while (!state.stopping) {
            if (client == nullptr) {
                // Away: look again now and then.
                state.wake.wait_for(lock, kRetryTime, [&] { return state.stopping; });
                if (state.stopping) {
                    break;
                }
                lock.unlock();
                client = openClient(state);
                if (client != nullptr) {
                    report(state, true, true, listPorts(client));
                }
                lock.lock();
                continue;
            }
            state.wake.wait(lock, [&] { return state.stopping || state.changed; });
            if (state.stopping) {
                break;
            }
            if (!state.serverGone) {
                // Let the rest of a program's ports come before the list is taken.
                state.wake.wait_for(lock, kGatherTime,
                                    [&] { return state.stopping || state.serverGone; });
            }
            const bool gone = state.serverGone;
            state.changed = false;
            state.serverGone = false;
            lock.unlock();
            if (gone) {
                closeJackClient(client, false);
                client = nullptr;
                report(state, false, true, {});
            } else {
                report(state, true, false, listPorts(client));
            }
            lock.lock();
        }
        lock.unlock();
        if (client != nullptr) {
            closeJackClient(client, false);
        }
    }

    std::shared_ptr<WatchState> state_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<PortWatcher> makeJackPortWatcher(PortWatcher::Listener listener) {
    return std::make_unique<JackPortWatcher>(std::move(listener));
}

#else

std::unique_ptr<PortWatcher> makeJackPortWatcher(PortWatcher::Listener) {
    return nullptr;
}

#endif

} // namespace trimbelo::midi
