#include "JsTransport.h"

#include "JsCalls.h"

namespace trimbelo::wasm {

Result JsTransport::send(std::span<const std::uint8_t> message) {
    if (message.empty()) {
        return Result::SendZeroLength;
    }
    return js::send(session_, message.data(), static_cast<int>(message.size()))
               ? Result::Success
               : Result::SendDeviceNotOpen;
}

void JsTransport::receive(std::span<const std::uint8_t> message) {
    if (callback_) {
        callback_(message);
    }
}

} // namespace trimbelo::wasm
