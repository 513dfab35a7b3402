#pragma once

#include <string_view>

namespace trimbelo {

// jackd2 names a client's notification socket after the client's name alone (no server,
// no process): two programs that open or close clients of the same name at once, even on
// different servers, unlink and take over each other's socket, and the open fails or
// never returns. The names our ports take are public (other programs find the box and
// Blent by them), so they cannot carry a process id to keep them apart. Clients of other
// names, even ones named after their process, were also seen to hang in jack_client_close
// when opened and closed beside each other under load. So every client of ours opens and
// closes under this one machine-wide lock, the built-in synthesiser's audio driver too.
// A holder that does not let go within the time of one client open on a loaded machine
// is not waited for any longer. With onJack false it does nothing.
class JackClientLock {
public:
    JackClientLock(bool onJack, std::string_view clientName);
    ~JackClientLock();
    JackClientLock(const JackClientLock&) = delete;
    JackClientLock& operator=(const JackClientLock&) = delete;

    // Whether the lock is held (false when it could not be had in time).
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace trimbelo
