#pragma once

#include "device/Protocol.h"

#include <optional>
#include <string>
#include <variant>

namespace trimbelo::midi {

// The virtual box's card file: the raw card memory, whose length (512, 2048 or 8192
// bytes) is the card size. Gives the memory, or the message that refuses the file.
// A missing file gives a formatted, empty card of missingCardSize bytes and is written.
std::variant<Bytes, std::string> loadCardFile(const std::string& path,
                                              std::size_t missingCardSize = kCardSize16Kbit);

// Replaces the file with the memory (atomically); the system's reason when it cannot.
std::optional<std::string> saveCardFile(const std::string& path, const Bytes& memory);

// Whether a save could replace the file: we may write it and its folder. A card file that
// is not is still read, and only a change to the card fails.
bool cardFileWritable(const std::string& path);

} // namespace trimbelo::midi
