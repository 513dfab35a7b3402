#pragma once

#include "common/ResultCodes.h"
#include "device/BoxConnection.h"
#include "device/Protocol.h"

#include <cstdint>
#include <span>

namespace trimbelo {

// The four requests, each one exchange followed by the reply checks. Failed when no reply
// came; the check's code when the reply was rejected.

// The status record is filled only on Success.
Result queryStatus(BoxConnection& box, StatusRecord& status);
Result selectConfiguration(BoxConnection& box, std::uint8_t configuration);
// The memory requests give the box's error byte with ReplyDeviceError.
// Reads 16 bytes at address into out (only on success).
ReplyCheck readMemory(BoxConnection& box, std::uint16_t address,
                      std::span<std::uint8_t, kTransferBlockSize> out,
                      BoxConnection::Next next = {});
// Writes 1 to 16 bytes at address (Failed, with nothing sent, for any other count).
ReplyCheck writeMemory(BoxConnection& box, std::uint16_t address,
                       std::span<const std::uint8_t> data, BoxConnection::Next next = {});
// next: the transfer's following request, which may go out as this one's reply comes in
// (BoxConnection::exchange).

} // namespace trimbelo
