#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace trimbelo {

// What is wrong with a record given for socket (0-15) from outside the program (its
// stored bytes, length + 2), or nothing. The rules are those the reader, the card image
// and the box rely on: the frame's length matches, the code is one a socket may hold and,
// for a socket function, names this socket with the family's bit 3 clear; a note-list
// record's trigger blocks fill it exactly with levels 0-127; a range record reaches its
// first template; a digital output holds its channel and note bytes. A record of another
// code (one no editor writes) only needs its frame.
std::optional<std::string_view> recordProblem(int socket, std::span<const std::uint8_t> record);

} // namespace trimbelo
