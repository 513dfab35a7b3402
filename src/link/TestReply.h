#pragma once

#include "device/Protocol.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace trimbelo::link {

// The box's status reply as the test facility recognises it among the messages that pass
// the link: bytes 1 to 4 are 7D 43 35 60 and it is ten bytes long. Nothing otherwise.
std::optional<StatusRecord> testReply(std::span<const std::uint8_t> message);

// "Card Size : 16Kb\nFirmware version : 2.1": the card size only when a card is ready.
std::string testReplyText(const StatusRecord& status);

} // namespace trimbelo::link
