#include "JackCalls.h"

#include "JackClientLock.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#if defined(TRIMBELO_HAVE_JACK)
#include <jack/jack.h>
#endif

namespace trimbelo::midi {

bool runWithLimit(std::function<void()> call, std::chrono::milliseconds limit) {
    struct Shared {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    auto shared = std::make_shared<Shared>();
    std::thread([shared, call = std::move(call)] {
        call();
        const std::lock_guard lock(shared->mutex);
        shared->finished = true;
        shared->done.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    return shared->done.wait_for(lock, limit, [&] { return shared->finished; });
}

#if defined(TRIMBELO_HAVE_JACK)

namespace {

constexpr int kOpenTries = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(15);

// libjack may print from its real-time thread: a message is copied into a slot of a fixed
// ring there, and handed on from the next open or close, on a normal thread.
constexpr std::size_t kMessageSlots = 32;
constexpr std::size_t kMessageLength = 240;
struct MessageSlot {
    std::atomic<bool> full{false};
    std::array<char, kMessageLength> text{};
};
std::array<MessageSlot, kMessageSlots> messages;
std::atomic<std::size_t> nextSlot{0};

void keepJackMessage(const char* text) noexcept {
    MessageSlot& slot = messages[nextSlot.fetch_add(1) % kMessageSlots];
    if (slot.full.load(std::memory_order_acquire)) {
        return; // nobody has read the ring for a while: this one is dropped
    }
    std::strncpy(slot.text.data(), text != nullptr ? text : "", kMessageLength - 1);
    slot.text[kMessageLength - 1] = '\0';
    slot.full.store(true, std::memory_order_release);
}

void passOnJackMessages() {
    for (MessageSlot& slot : messages) {
        if (slot.full.load(std::memory_order_acquire)) {
            const std::string text = "JACK: " + std::string(slot.text.data());
            slot.full.store(false, std::memory_order_release);
            noteJackClient(text, JackNotice::LibraryMessage);
        }
    }
}

} // namespace

void routeJackMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function(keepJackMessage);
        jack_set_info_function(keepJackMessage);
    });
}

void* openJackClient(const std::string& name, ClientNaming naming, std::string* error,
                     std::chrono::milliseconds limit) {
    routeJackMessages();
    struct Shared {
        std::mutex mutex;
        bool abandoned = false;
        jack_client_t* client = nullptr;
    };
    auto shared = std::make_shared<Shared>();
    const bool finished = runWithLimit(
        [shared, name, naming] {
            jack_client_t* client = nullptr;
            // A program that went ahead without the lock (its holder took too long) may
            // meet ours at the one socket both need, and one of the opens fails within
            // milliseconds: a failed open of a server that answers is tried again.
            const int tries = naming == ClientNaming::Public ? kOpenTries : 1;
            for (int attempt = 0; attempt < tries && client == nullptr; ++attempt) {
                std::unique_ptr<JackClientLock> lock;
                if (naming == ClientNaming::Public) {
                    lock = std::make_unique<JackClientLock>(name);
                }
                const JackClientLock turn{JackClientLock::ServerTurn{}};
                jack_status_t status{};
                client = jack_client_open(name.c_str(), JackNoStartServer, &status);
                if ((status & JackServerFailed) != 0) {
                    break; // no server: nothing to try again
                }
                if (client == nullptr && attempt + 1 < tries) {
                    std::this_thread::sleep_for(kRetryPause * (attempt + 1));
                }
            }
            const std::lock_guard guard(shared->mutex);
            if (shared->abandoned && client != nullptr) {
                jack_client_close(client); // the caller has gone on without it
                return;
            }
            shared->client = client;
        },
        limit);
    jack_client_t* client = nullptr;
    {
        const std::lock_guard guard(shared->mutex);
        shared->abandoned = !finished;
        client = finished ? shared->client : nullptr;
    }
    passOnJackMessages();
    if (!finished) {
        noteJackClient("the JACK server did not let the client \"" + name + "\" open within " +
                       std::to_string(limit.count() / 1000) + " s; going on without JACK");
    }
    if (client == nullptr && error != nullptr) {
        *error = finished ? "no JACK server is running" : "the JACK server did not answer";
    }
    return client;
}

bool closeJackClient(void* client, bool active, std::chrono::milliseconds limit) {
    if (client == nullptr) {
        return true;
    }
    auto* jack = static_cast<jack_client_t*>(client);
    const bool finished = runWithLimit(
        [jack, active] {
            const JackClientLock turn{JackClientLock::ServerTurn{}};
            if (active) {
                jack_deactivate(jack);
            }
            jack_client_close(jack);
        },
        limit);
    passOnJackMessages();
    if (!finished) {
        noteJackClient("a JACK client did not close within " +
                       std::to_string(limit.count() / 1000) + " s; going on without it");
    }
    return finished;
}

#else

void routeJackMessages() {}

void* openJackClient(const std::string&, ClientNaming, std::string* error,
                     std::chrono::milliseconds) {
    if (error != nullptr) {
        *error = "no JACK server is running";
    }
    return nullptr;
}

bool closeJackClient(void*, bool, std::chrono::milliseconds) {
    return true;
}

#endif

} // namespace trimbelo::midi
