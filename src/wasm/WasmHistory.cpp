#include "WasmHistory.h"

#include "WasmAudition.h"
#include "WasmBytes.h"
#include "WasmDocument.h"
#include "common/Format.h"
#include "common/Texts.h"
#include "editors/framework/EditorRegistry.h"
#include "functions/SocketNames.h"

namespace trimbelo::wasm {

using emscripten::val;

namespace {

val stepReply(WasmDocument& document, bool (UndoHistory::*step)()) {
    const bool ok = (document.history().*step)();
    val result = val::object();
    result.set("ok", ok);
    result.set("history", historyOf(document));
    // Another configuration: the audition output hears its set-up, as the desktop's does.
    result.set("midi", bytesToJs(ok ? auditionSetupBytes(document.document())
                                    : std::vector<std::uint8_t>{}));
    return result;
}

} // namespace

val historyOf(const WasmDocument& document) {
    const UndoHistory& history = document.history();
    val state = val::object();
    state.set("canUndo", history.canUndo());
    state.set("canRedo", history.canRedo());
    state.set("undoText", history.undoText());
    state.set("redoText", history.redoText());
    state.set("steps", static_cast<int>(history.count()));
    state.set("modified", document.document().modified != 0);
    return state;
}

val undoDocument(WasmDocument& document) {
    return stepReply(document, &UndoHistory::undo);
}

val redoDocument(WasmDocument& document) {
    return stepReply(document, &UndoHistory::redo);
}

val markSaved(WasmDocument& document) {
    document.document().modified = 0;
    document.history().noteSaved();
    return historyOf(document);
}

std::string applyStepText(EditorKind kind, int socket) {
    const auto entry = findEditor(kind);
    const std::string name = entry ? std::string(editorEntries()[*entry].listText) : std::string();
    return formatText(texts::kChangeApply, name, socketName(socket));
}

} // namespace trimbelo::wasm
