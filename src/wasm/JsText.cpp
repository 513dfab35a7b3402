#include "JsText.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(emscripten::EM_VAL, trimbelo_js_text, (const char* text, int size), {
    return Emval.toHandle(UTF8Decoder.decode(HEAPU8.subarray(text, text + size)));
});
// clang-format on

} // namespace

namespace trimbelo::wasm {

JsText jsText(std::string_view utf8) {
    return {trimbelo_js_text(utf8.data(), static_cast<int>(utf8.size()))};
}

} // namespace trimbelo::wasm
