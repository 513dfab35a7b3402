#pragma once

#include <emscripten/val.h>

#include <string_view>

namespace trimbelo::wasm {

// A JavaScript string, owned until it is returned to JavaScript (a bound function's result
// only). An emscripten::val result would add a reference on the way out and drop its own,
// two more calls out of the module for every describe.
struct JsText {
    emscripten::EM_VAL handle;
};

// A UTF-8 text as a JavaScript string, decoded straight from the module's memory: embind's
// std::string return copies it into a buffer of its own and scans that byte by byte (a
// sixth of describe's time).
JsText jsText(std::string_view utf8);

} // namespace trimbelo::wasm

// JavaScript takes a JsText as it takes a val, the reference passing with it.
namespace emscripten::internal {
template <> struct TypeID<trimbelo::wasm::JsText> {
    static constexpr TYPEID get() { return TypeID<val>::get(); }
};
template <> struct BindingType<trimbelo::wasm::JsText> {
    using WireType = EM_VAL;
    static WireType toWireType(const trimbelo::wasm::JsText& text) { return text.handle; }
};
} // namespace emscripten::internal
