#pragma once

#include <QString>

namespace trimbelo::gui {

// "Switched socket %d" or "Proportional socket %d" for socket 0-15.
QString socketName(int socket);

} // namespace trimbelo::gui
