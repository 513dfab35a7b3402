#pragma once

#include "MidiApi.h"
#include "Process.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace trimbelo::integration {

// A JACK server of the test's own, so that it can be stopped and started again; the
// process and the programs it starts use it while the object lives.
class OwnJackServer {
public:
    OwnJackServer() : name_("trimbelo-it-own" + std::to_string(::getpid())) {
        const char* was = std::getenv("JACK_DEFAULT_SERVER");
        previous_ = was != nullptr ? was : "";
        ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
        ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    }
    ~OwnJackServer() {
        stop();
        ::setenv("JACK_DEFAULT_SERVER", previous_.c_str(), 1);
        midi::forgetMidiSystemProbes();
    }

    static std::string jackd() {
        const char* path = std::getenv("PATH");
        std::string dirs = path != nullptr ? path : "/usr/bin";
        for (std::size_t at = 0; at <= dirs.size();) {
            const std::size_t end = std::min(dirs.find(':', at), dirs.size());
            const std::string candidate = dirs.substr(at, end - at) + "/jackd";
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
            at = end + 1;
        }
        return {};
    }

    // Why no server of the test's own can start here, "" when one can.
    static std::string cannotStart() {
        if (midi::jackIsPipeWire()) {
            return "PipeWire's JACK serves this process: it ignores JACK_DEFAULT_SERVER, and "
                   "jackd cannot start a server beside it";
        }
        return jackd().empty() ? "jackd is not installed" : "";
    }

    // Starts it and waits until it answers.
    bool start() {
        server_ = std::make_unique<Process>(std::vector<std::string>{
            jackd(), "--no-realtime", "-n", name_, "-d", "dummy", "-r", "48000", "-p", "256"});
        // A probe waits its turn for the clients of every other test on the machine.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (std::chrono::steady_clock::now() < deadline) {
            midi::forgetMidiSystemProbes();
            if (midi::jackServerRunning()) {
                return true;
            }
            if (!server_->running()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    std::string output() const { return server_ ? server_->output() : std::string(); }
    void stop() {
        if (server_) {
            server_->stop();
            server_.reset();
        }
    }

private:
    std::string name_;
    std::string previous_;
    std::unique_ptr<Process> server_;
};

} // namespace trimbelo::integration

#define TRIMBELO_REQUIRE_OWN_JACK_SERVER()                                                         \
    do {                                                                                           \
        if (const std::string why = ::trimbelo::integration::OwnJackServer::cannotStart();         \
            !why.empty()) {                                                                        \
            GTEST_SKIP() << why;                                                                   \
        }                                                                                          \
    } while (false)
