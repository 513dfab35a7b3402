#pragma once

#include <emscripten/val.h>

#include <string_view>

namespace trimbelo::wasm {

// A UTF-8 text as a JavaScript string, decoded straight from the module's memory: embind's
// std::string return copies it into a buffer of its own and scans that byte by byte (a
// sixth of describe's time).
emscripten::val jsText(std::string_view utf8);

} // namespace trimbelo::wasm
