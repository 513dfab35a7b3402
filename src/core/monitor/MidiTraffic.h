#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace trimbelo {

// Which output or input a message went by.
enum class MidiRoute { Box, Audition };
// Seen from the program that logs it.
enum class MidiDirection { Out, In };

std::string_view routeName(MidiRoute route);         // "box", "audition"
std::string_view directionName(MidiDirection where); // "out", "in"

// Something that wants to see the messages a program sends and receives. The taps ask
// watching() first and pass nothing on while it is false, so an observer that is off
// costs one atomic load per message.
class MidiObserver {
public:
    virtual ~MidiObserver() = default;
    virtual bool watching() const = 0;
    // Called on the sending or the receiving thread; the span is valid for the call only.
    virtual void observe(MidiRoute route, MidiDirection direction,
                         std::span<const std::uint8_t> bytes) = 0;
};

} // namespace trimbelo
