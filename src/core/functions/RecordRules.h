#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trimbelo {

// What is wrong with a record that a configuration file holds for socket (0-15): its
// stored bytes (length + 2) keep the frame (the length byte matches), the code is one a
// slot may hold, and a code the card reader puts into a slot names this socket, so that
// the record comes back from a card where it was. Nothing else: a file may hold any
// body, and codes the reader steps over (bit 3 set, codes no editor writes).
std::optional<std::string_view> storedRecordProblem(int socket,
                                                    std::span<const std::uint8_t> record);

// The same and the rules of the record's kind, as the editors write it: bit 3 clear; a
// note-list record's trigger blocks fill it exactly with levels 0-127; a range record
// reaches its first template; a digital output holds its channel and note bytes. A record
// of a code no editor writes only needs its frame.
std::optional<std::string_view> recordProblem(int socket, std::span<const std::uint8_t> record);

} // namespace trimbelo
