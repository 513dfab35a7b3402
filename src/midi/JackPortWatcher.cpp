#include "PortWatcher.h"

#include "JackClientLock.h"

#if defined(TRIMBELO_HAVE_JACK)
#include <jack/jack.h>

#include <chrono>
#include <condition_variable>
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

// JACK's callbacks run on its notification thread, where asking the server for anything
// is not allowed: they only wake the watcher's own thread, which lists the ports, and
// which opens and closes the client (under the JackClientLock, like every client of ours).
class JackPortWatcher : public PortWatcher {
public:
    explicit JackPortWatcher(Listener listener)
        : listener_(std::move(listener)), name_("trimbelo-watch-" + std::to_string(::getpid())) {
        quietMidiLibraries();
        thread_ = std::thread([this] { run(); });
    }

    ~JackPortWatcher() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    static void onRegistration(jack_port_id_t, int, void* self) {
        static_cast<JackPortWatcher*>(self)->poke(false);
    }
    static void onRename(jack_port_id_t, const char*, const char*, void* self) {
        static_cast<JackPortWatcher*>(self)->poke(false);
    }
    static void onShutdown(jack_status_t, const char*, void* self) {
        static_cast<JackPortWatcher*>(self)->poke(true);
    }

    void poke(bool serverGone) {
        {
            const std::lock_guard lock(mutex_);
            changed_ = true;
            serverGone_ = serverGone_ || serverGone;
        }
        wake_.notify_all();
    }

    jack_client_t* openClient() {
        const JackClientLock clientLock(true, name_);
        jack_status_t status{};
        jack_client_t* client = jack_client_open(name_.c_str(), JackNoStartServer, &status);
        if (client == nullptr) {
            return nullptr;
        }
        jack_set_port_registration_callback(client, onRegistration, this);
        jack_set_port_rename_callback(client, onRename, this);
        jack_on_info_shutdown(client, onShutdown, this);
        if (jack_activate(client) != 0) {
            jack_client_close(client);
            return nullptr;
        }
        return client;
    }

    void closeClient(jack_client_t* client) {
        const JackClientLock clientLock(true, name_);
        jack_client_close(client);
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

    void report(bool present, bool systemChanged, std::vector<std::string> ports) {
        if (systemChanged) {
            forgetMidiSystemProbes();
        }
        listener_(PortSnapshot{present, systemChanged, std::move(ports)});
    }

    void run() {
        // A first list, for the ports that came between the owner's own listing and now.
        jack_client_t* client = openClient();
        if (client != nullptr) {
            report(true, false, listPorts(client));
        }
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (client == nullptr) {
                // Away: look again now and then.
                wake_.wait_for(lock, kRetryTime, [this] { return stopping_; });
                if (stopping_) {
                    break;
                }
                lock.unlock();
                client = openClient();
                if (client != nullptr) {
                    report(true, true, listPorts(client));
                }
                lock.lock();
                continue;
            }
            wake_.wait(lock, [this] { return stopping_ || changed_; });
            if (stopping_) {
                break;
            }
            if (!serverGone_) {
                // Let the rest of a program's ports come before the list is taken.
                wake_.wait_for(lock, kGatherTime, [this] { return stopping_ || serverGone_; });
            }
            const bool gone = serverGone_;
            changed_ = false;
            serverGone_ = false;
            lock.unlock();
            if (gone) {
                closeClient(client);
                client = nullptr;
                report(false, true, {});
            } else {
                report(true, false, listPorts(client));
            }
            lock.lock();
        }
        lock.unlock();
        if (client != nullptr) {
            closeClient(client);
        }
    }

    Listener listener_;
    std::string name_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool changed_ = false;
    bool serverGone_ = false;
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
