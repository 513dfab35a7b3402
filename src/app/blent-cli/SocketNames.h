#pragma once

#include <string>

namespace trimbelo::cli {

// "Switched socket 1" ... "Switched socket 8", "Proportional socket 1" ... "Proportional
// socket 8" for socket 0-15.
std::string socketName(int socket);

} // namespace trimbelo::cli
