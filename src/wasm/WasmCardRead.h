#pragma once

#include <emscripten/val.h>

#include <string>

namespace trimbelo::wasm {

class WasmDocument;

// The page's side of Read Configuration from Card, as the desktop's: the configuration
// the card gave replaces the document as one undo step that also carries the file name.

// The file's bytes the card module read: loaded and described on a copy first, so that a
// failure leaves the document (and its history) as it was. {ok, warnings} as load's.
emscripten::val readFromCard(WasmDocument& document, const emscripten::val& bytes);

// The name the page shows for the document. Undo of a card read gives the old one back;
// a name given to an unmodified document is its saved state under that name.
std::string fileNameOf(const WasmDocument& document);
void setFileName(WasmDocument& document, const std::string& name);

} // namespace trimbelo::wasm
