#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trimbelo {

class LockFile;

// jackd2 binds a client's notification socket at /dev/shm/jack_<name>_<uid>_0 while
// jack_client_open runs, whatever the server, and lets it go once the server has
// connected (tests/jack/same_name_clients.c shows it: two processes opening one name at
// once, each on a server of its own, fail some of their opens within a few ms; with names
// of their own, or with one of them holding its client open, none). So only that moment
// of a public name is guarded, by one lock file (system/LockFile) per name beside JACK's sockets,
// and a failed open of a server that answers is tried again (JackCalls). Clients named after their
// process need none.
//
// One server also takes one open or close of ours at a time, whatever the names:
// same_name_clients.c on one server saw a process hang, and blent-cli runs beside each
// other on one server lost their exchanges while opens and closes of other names ran
// (none with this turn). That lock is per server, so no server's trouble reaches another.
//
// A holder stuck inside libjack must not hold anyone up for long: a holder is waited for
// no longer than a slow open takes (waiters behind holders that each let go in time wait
// on, up to a longest wait); the open then goes ahead and says so (noteJackClient).
class JackClientLock {
public:
    // The lock of a public client name, across servers.
    explicit JackClientLock(std::string_view clientName);
    // The turn of the server JACK_DEFAULT_SERVER names (the default one without it).
    struct ServerTurn {};
    explicit JackClientLock(ServerTurn);
    ~JackClientLock();
    JackClientLock(const JackClientLock&) = delete;
    JackClientLock& operator=(const JackClientLock&) = delete;

    // Whether the lock is held; false after the wait gave up, or when the lock file is
    // not a plain file of this user's.
    bool held() const { return file_ != nullptr; }

private:
    void take(const std::string& key, std::string_view what);
    std::unique_ptr<LockFile> file_; // held while it is here
};

// Where the client layer tells the user what held it up (a wait given up on), and where
// libjack's own lines go (a debug log: they are libjack's, not the program's messages). The
// default writes nothing; a program sets its own. Called on the thread of the call that
// met it, never on a real-time one.
enum class JackNotice { WaitGivenUp, LibraryMessage };
using JackNoticeHandler = std::function<void(JackNotice kind, const std::string& text)>;
void setJackNoticeHandler(JackNoticeHandler handler);
void noteJackClient(const std::string& text, JackNotice kind = JackNotice::WaitGivenUp);

} // namespace trimbelo
