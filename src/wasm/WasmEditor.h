#pragma once

#include "AdvancedDialogs.h"
#include "MessageLog.h"
#include "document/NameLists.h"
#include "editors/framework/EditorSet.h"
#include "editors/framework/FrameworkCallback.h"

#include <emscripten/val.h>

#include <memory>
#include <string>

namespace trimbelo {
class UndoHistory;
} // namespace trimbelo

namespace trimbelo::wasm {

class WasmDocument;

// A socket page as the main window runs it: the function list's kind, its editor loaded
// with the socket's record, the editor's commands, Apply and Cancel into the document.
// Every call gives {ok, messages, state}: the messages the desktop would show in boxes
// (a refusal among them), and the plain state the page draws from. The document must
// outlive the editor.
class WasmEditor {
public:
    explicit WasmEditor(WasmDocument& document);

    // Shows the socket (0-15) with the editor of its stored record's kind.
    emscripten::val selectSocket(int socket);
    // A choice in the function list (a kind code); a kind the socket does not take is
    // refused with the desktop's warning and the stored kind stays.
    emscripten::val changeKind(int kindCode);
    // One of the shown editor's commands, by name, with its arguments (numbers, booleans).
    emscripten::val command(const std::string& name, const emscripten::val& args);
    emscripten::val apply();
    emscripten::val cancel();
    emscripten::val state();

    // "Advanced Properties" of the shown editor (refused for a kind without them), its
    // commands by name, and its end: "Close" (withClose) or the close box. While it is
    // open the editor's other calls are refused, as the desktop's modal dialog allows none.
    emscripten::val openAdvanced();
    emscripten::val advancedCommand(const std::string& name, const emscripten::val& args);
    emscripten::val closeAdvanced(bool withClose);

    // Edit > Undo and Redo: the document a step back or on, and the socket shown again
    // from what it then holds, as the main window reloads its views.
    emscripten::val undo();
    emscripten::val redo();

private:
    EditorModel& shown() const;
    void load(EditorKind kind);
    emscripten::val reply(bool ok);
    emscripten::val historyStep(bool (UndoHistory::*step)());
    bool advancedOpen() const { return advanced_ != nullptr; }

    WasmDocument* document_;
    MessageLog messages_;
    NameLists percussion_;
    NameLists controllers_;
    WorkingCopies working_;
    EditorSet editors_;
    int socket_ = 0;
    EditorKind kind_ = EditorKind::None;
    std::unique_ptr<AdvancedDialog> advanced_;
};

} // namespace trimbelo::wasm
