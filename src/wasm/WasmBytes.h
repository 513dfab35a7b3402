#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <vector>

namespace trimbelo::wasm {

// A Uint8Array (or array of numbers) into bytes, and bytes into a new Uint8Array that
// owns its copy (a view of the module's memory would move when memory grows).
std::vector<std::uint8_t> bytesFromJs(const emscripten::val& bytes);
emscripten::val bytesToJs(const std::vector<std::uint8_t>& bytes);

} // namespace trimbelo::wasm
