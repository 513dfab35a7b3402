/*
 * Builds a repeatable message stream from the round number alone, so the stream sent and the one
 * expected can be computed separately. Each round appends the same ten messages in the same order.
 */
#include "LinkPeers.h"

#include "device/Protocol.h"

#include <array>

namespace trimbelo::integration {

std::vector<Bytes> mixedStream(int rounds) {
    std::vector<Bytes> stream;
    for (int r = 0; r < rounds; ++r) {
        // The masks keep data bytes below 0x80 and channels within 0 to 15; round 130 gives v 2
        // and ch 2.
        const auto v = static_cast<std::uint8_t>(r & 0x7F);
        const auto ch = static_cast<std::uint8_t>(r & 0x0F);
        stream.push_back({static_cast<std::uint8_t>(0x90 | ch), 60, v});
        stream.push_back({static_cast<std::uint8_t>(0x90 | ch), 64, 100});
        stream.push_back({static_cast<std::uint8_t>(0xB0 | ch), 7, v});
        stream.push_back({static_cast<std::uint8_t>(0xE0 | ch), v, 0x40});
        stream.push_back({0xF8});
        std::array<std::uint8_t, 16> data{};
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Wraps at 256, so rounds 16 apart carry equal data.
            data[i] = static_cast<std::uint8_t>(r * 16 + static_cast<int>(i));
        }
        stream.push_back(encodeWriteMemory(static_cast<std::uint16_t>(16 + r * 16), data));
        stream.push_back({static_cast<std::uint8_t>(0xC0 | ch), v});
        stream.push_back({static_cast<std::uint8_t>(0xD0 | ch), v});
        stream.push_back({0xFE});
        stream.push_back({static_cast<std::uint8_t>(0x80 | ch), 60, 0});
    }
    return stream;
}

} // namespace trimbelo::integration
