#pragma once

#include <cstdint>
#include <string>

namespace trimbelo::midi {

// The cycle a card transfer asks for: an exchange takes a cycle or two, so at PipeWire's
// default of 1024 frames a transfer runs at a quarter of its speed at 256.
inline constexpr std::uint32_t kTransferCycleFrames = 256;

// While it lives, a graph of PipeWire's runs at most kTransferCycleFrames a cycle: a client
// of its own asks for it with jack_set_buffer_size, which PipeWire's JACK keeps as that
// client's node.force-quantum. PipeWire drops it with the client, so the quantum is the
// desktop's again when this ends, and when the program dies. A graph that already runs
// this short or shorter is left alone, and so is JACK2, where the buffer size is the
// server's for good.
class ShortCycles {
public:
    explicit ShortCycles(const std::string& clientName);
    ~ShortCycles();
    ShortCycles(const ShortCycles&) = delete;
    ShortCycles& operator=(const ShortCycles&) = delete;

    bool asked() const { return client_ != nullptr; }

private:
    void* client_ = nullptr; // jack_client_t
};

} // namespace trimbelo::midi
