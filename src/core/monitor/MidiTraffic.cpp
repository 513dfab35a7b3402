/*
 * Gives the fixed words for a message's route and direction, as monitorLine prints them.
 */
#include "monitor/MidiTraffic.h"

namespace trimbelo {

std::string_view routeName(MidiRoute route) {
    return route == MidiRoute::Box ? "box" : "audition";
}

std::string_view directionName(MidiDirection where) {
    return where == MidiDirection::Out ? "out" : "in";
}

} // namespace trimbelo
