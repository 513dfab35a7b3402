#pragma once

#include "document/NameLists.h"
#include "functions/SocketFunctionRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace trimbelo {

enum class ControllerMessageKind { Aftertouch, PitchBend, Controller };

inline constexpr int kMaxControllerValue = 127;

// Everything a controller record holds, as the controller editor reads and writes it.
struct ControllerRecordFields {
    std::uint8_t levelLow = 0;
    std::uint8_t levelHigh = 254;
    int lowest = 0;    // 0-127, always below highest
    int highest = 127; // 1-127
    bool falling = false;
    ControllerMessageKind kind = ControllerMessageKind::Controller;
    int controllerNumber = 0; // 0-127
    // Distinct channels 0-15, in the order they were switched on.
    std::vector<int> channels{0};
};

// Bytes of one template of the kind: 3 for aftertouch, 4 otherwise.
std::size_t controllerTemplateSize(ControllerMessageKind kind);

// Keeps lowest below highest the way the sliders do: the highest value wins, and a highest
// of 0 makes the range 0 to 1. Values are first brought into 0-127.
void orderControllerRange(int& lowest, int& highest);

// Reads a controller record (isController). Only the record's own on templates are read;
// at most sixteen distinct channels are taken, a controller number above 127 (the 0xFF of
// an aftertouch record) reads as 0, and the range is ordered as the sliders would order it.
// Nothing when the record is no controller record.
std::optional<ControllerRecordFields> readControllerRecord(std::span<const std::uint8_t> slot);

// Writes the controller record of socket (8-15) into the slot; bytes behind it are left
// alone.
void writeControllerRecord(int socket, const ControllerRecordFields& fields, SocketSlot& slot);

// The one-line description, not yet cut to a socket description. The name is the
// controller list's entry at the controller number, whatever the message kind ("" when the
// list has none).
std::string describeController(const ControllerRecordFields& fields, const NameList& names);

} // namespace trimbelo
