#pragma once

#include <string>
#include <string_view>

namespace trimbelo {

// A socket's name as a pattern and its number in its row, for a caller that fills the
// pattern its own way (the GUI translates it first).
struct SocketNameParts {
    std::string_view pattern; // "Switched socket %d" or "Proportional socket %d"
    int number = 0;           // 1-8
};

// For socket 0-15: switched sockets 1-8, then proportional sockets 1-8.
SocketNameParts socketNameParts(int socket);

// "Switched socket 1" ... "Proportional socket 8".
std::string socketName(int socket);

} // namespace trimbelo
