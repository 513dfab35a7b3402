#pragma once

#include "device/BoxConnection.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace trimbelo {

// A zero-filled buffer, or nothing when the memory cannot be had.
inline std::optional<std::vector<std::uint8_t>> allocate(std::size_t size) {
    try {
        return std::vector<std::uint8_t>(size, 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// Watches the exchanges of a card transfer from its status query on (fast).
class TransferWatch {
public:
    explicit TransferWatch(BoxConnection& box) : box_(box) { box_.watchReplies(ReplyWatch::Fast); }
    ~TransferWatch() { box_.stopWatch(); }
    TransferWatch(const TransferWatch&) = delete;
    TransferWatch& operator=(const TransferWatch&) = delete;

private:
    BoxConnection& box_;
};

} // namespace trimbelo
