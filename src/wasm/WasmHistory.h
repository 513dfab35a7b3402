#pragma once

#include "functions/SocketFunctionRecord.h"

#include <emscripten/val.h>

#include <string>

namespace trimbelo::wasm {

class WasmDocument;

// The document's undo history for the page, as the desktop's Edit menu has it.

// {canUndo, canRedo, undoText, redoText, steps, modified}: the step words are those of
// the desktop's menu items ("Apply Chord Builder on Switched socket 3").
emscripten::val historyOf(const WasmDocument& document);
// One step back or on: {ok, history}; not ok when there is none.
emscripten::val undoDocument(WasmDocument& document);
emscripten::val redoDocument(WasmDocument& document);
// The page has saved the bytes: the document is unmodified, and undoing back to this
// state later finds it unmodified again.
emscripten::val markSaved(WasmDocument& document);

// The step an editor's Apply on a socket makes.
std::string applyStepText(EditorKind kind, int socket);

} // namespace trimbelo::wasm
