#include "MidiApi.h"

#include "JackCalls.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <unistd.h>

#if defined(TRIMBELO_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif
#if defined(TRIMBELO_HAVE_JACK)
#include <jack/jack.h>
#endif

namespace trimbelo::midi {

namespace {
#if defined(TRIMBELO_HAVE_ALSA)
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif
#if defined(TRIMBELO_HAVE_JACK)
// The probe's client goes as soon as it came. Its name is this process's own: no other
// program of ours can be opening it.
std::string probeName() {
    return "trimbelo-probe-" + std::to_string(::getpid());
}
#endif
} // namespace

std::string_view apiName(MidiApi api) {
    return api == MidiApi::Jack ? "jack" : "alsa";
}

std::optional<MidiApi> parseApi(std::string_view name) {
    if (name == "alsa") {
        return MidiApi::Alsa;
    }
    if (name == "jack") {
        return MidiApi::Jack;
    }
    return std::nullopt;
}

void quietMidiLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(TRIMBELO_HAVE_ALSA)
        snd_lib_error_set_handler(quietAlsa);
#endif
#if defined(TRIMBELO_HAVE_JACK)
        routeJackMessages();
#endif
    });
}

bool alsaAvailable() {
    return ::access("/dev/snd/seq", R_OK | W_OK) == 0;
}

namespace {
// A probe opens and closes a client (tens of milliseconds): each server is asked once, and
// again only when the watcher has seen it go or come, not before every port.
std::mutex probeMutex;
std::map<std::string, bool> probeAnswers; // by JACK_DEFAULT_SERVER
} // namespace

void forgetMidiSystemProbes() {
    const std::lock_guard lock(probeMutex);
    probeAnswers.clear();
}

namespace {
std::string currentServer() {
    const char* server = std::getenv("JACK_DEFAULT_SERVER");
    return server != nullptr ? server : "";
}
} // namespace

std::string jackServerName() {
    const std::string server = currentServer();
    return server.empty() ? "default" : server;
}

std::string midiServerName(MidiApi api) {
    if (api != MidiApi::Jack) {
        return {};
    }
    if (!jackIsPipeWire()) {
        return jackServerName();
    }
    // The socket PipeWire's clients connect to, found as PipeWire finds it.
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0' ? std::optional<std::string>(value)
                                                  : std::nullopt;
    };
    return "pipewire:" +
           variable("PIPEWIRE_RUNTIME_DIR").value_or(variable("XDG_RUNTIME_DIR").value_or("")) +
           "/" + variable("PIPEWIRE_REMOTE").value_or("pipewire-0");
}

bool jackIsPipeWire() {
#if defined(TRIMBELO_HAVE_JACK)
    const char* version = jack_get_version_string();
    return version != nullptr &&
           std::string_view(version).find("PipeWire") != std::string_view::npos;
#else
    return false;
#endif
}

void noteJackServerAnswer(bool running) {
    const std::lock_guard lock(probeMutex);
    probeAnswers[currentServer()] = running;
}

std::optional<bool> knownJackServerAnswer() {
    const std::lock_guard lock(probeMutex);
    if (const auto known = probeAnswers.find(currentServer()); known != probeAnswers.end()) {
        return known->second;
    }
    return std::nullopt;
}

bool jackServerRunning() {
#if defined(TRIMBELO_HAVE_JACK)
    auto& answers = probeAnswers;
    const std::string key = currentServer();
    const std::lock_guard lock(probeMutex);
    if (const auto known = answers.find(key); known != answers.end()) {
        return known->second;
    }
    quietMidiLibraries();
    void* client = openJackClient(probeName(), ClientNaming::OfProcess, nullptr);
    closeJackClient(client, false);
    answers[key] = client != nullptr;
    return client != nullptr;
#else
    return false;
#endif
}

std::optional<JackPeriod> jackPeriod() {
#if defined(TRIMBELO_HAVE_JACK)
    quietMidiLibraries();
    auto* client =
        static_cast<jack_client_t*>(openJackClient(probeName(), ClientNaming::OfProcess, nullptr));
    if (client == nullptr) {
        return std::nullopt;
    }
    const JackPeriod period{jack_get_buffer_size(client), jack_get_sample_rate(client)};
    closeJackClient(client, false);
    return period;
#else
    return std::nullopt;
#endif
}

MidiApi chooseApi(std::optional<MidiApi> asked) {
    if (asked) {
        return *asked;
    }
    return alsaAvailable() ? MidiApi::Alsa : MidiApi::Jack;
}

} // namespace trimbelo::midi
