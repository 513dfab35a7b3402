#include "WasmBytes.h"

namespace trimbelo::wasm {

std::vector<std::uint8_t> bytesFromJs(const emscripten::val& bytes) {
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
}

emscripten::val bytesToJs(const std::vector<std::uint8_t>& bytes) {
    return emscripten::val(emscripten::typed_memory_view(bytes.size(), bytes.data()))
        .call<emscripten::val>("slice");
}

} // namespace trimbelo::wasm
