#pragma once

#include "device/Transport.h"

namespace trimbelo::wasm {

// The box's ports as the page has them (Web MIDI, or a virtual box in the page): a message
// goes out through the page's send; what the page receives comes in through receive.
class JsTransport : public Transport {
public:
    explicit JsTransport(int session) : session_(session) {}

    Result send(std::span<const std::uint8_t> message) override;
    void setReceiveCallback(ReceiveCallback callback) override { callback_ = std::move(callback); }

    void receive(std::span<const std::uint8_t> message);

private:
    int session_;
    ReceiveCallback callback_;
};

} // namespace trimbelo::wasm
