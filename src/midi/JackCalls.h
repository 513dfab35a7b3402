#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace trimbelo::midi {

// Every call of ours that can wait on libjack for ever (an open, a close: libjack's
// metadata database lock, a server that stopped answering) runs here with a time limit,
// on a thread of its own; after the limit the caller goes on, the call is left to finish
// by itself, and the user is told (noteJackClient).

enum class ClientNaming {
    Public,    // a name other programs know (the box's, Blent's): guarded while it opens
    OfProcess, // the process id in it: no other program of ours can open it
};

constexpr auto kJackOpenLimit = std::chrono::seconds(5);
constexpr auto kJackCloseLimit = std::chrono::seconds(2);

// jack_client_open without starting a server; null when none answers or the limit passed
// (then a client that opens after all is closed again by the call's own thread). The
// client pointer is a jack_client_t*.
void* openJackClient(const std::string& name, ClientNaming naming, std::string* error,
                     std::chrono::milliseconds limit = kJackOpenLimit);

// Deactivates (when active) and closes the client, a live one or one whose server died
// (the one way every client of ours is closed). False when the limit passed first: the
// client and whatever its callbacks use must then be left as they are.
bool closeJackClient(void* client, bool active, std::chrono::milliseconds limit = kJackCloseLimit);

// Runs call on a thread of its own and waits for it at most limit: true when it ended in
// time. A call that outlives the wait must own everything it touches.
bool runWithLimit(std::function<void()> call, std::chrono::milliseconds limit);

// libjack's own messages (jack_set_error_function, jack_set_info_function) reach
// noteJackClient from here, never standard error; set once, before the first client.
void routeJackMessages();

} // namespace trimbelo::midi
