#pragma once

#include "AdvancedDialogs.h"
#include "MessageLog.h"
#include "WasmAudition.h"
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
    // refused with the desktop's warning and the stored kind is shown again (None for a
    // stored record the socket does not take either). The kind shown changes nothing.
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

    // "Audition": the record is built into the working record (a refusal shows its
    // message), then played from the stimulus slider (0-100) and the time-out timer the
    // page runs while state.audition.timerPeriod is set; the end sends the set-up again.
    // hasOutput false: no audition output, which the desktop's words refuse. Modal too.
    // Every reply's midi is what the desktop would send to the audition output.
    emscripten::val audition(bool hasOutput);
    emscripten::val auditionSlider(int position);
    emscripten::val auditionTimer();
    emscripten::val closeAudition();

    // Edit > Undo and Redo: the document a step back or on, and the socket shown again
    // from what it then holds, as the main window reloads its views.
    emscripten::val undo();
    emscripten::val redo();

private:
    EditorModel& shown() const;
    bool show(EditorKind kind);
    emscripten::val reply(bool ok);
    emscripten::val historyStep(bool (UndoHistory::*step)());
    bool advancedOpen() const { return advanced_ != nullptr; }
    // A modal dialog over the editor: advanced or audition.
    bool dialogOpen() const { return advanced_ != nullptr || audition_ != nullptr; }
    emscripten::val auditionStep(void (WasmAudition::*step)());

    WasmDocument* document_;
    MessageLog messages_;
    NameLists percussion_;
    NameLists controllers_;
    WorkingCopies working_;
    EditorSet editors_;
    int socket_ = 0;
    EditorKind kind_ = EditorKind::None;
    std::unique_ptr<AdvancedDialog> advanced_;
    std::unique_ptr<WasmAudition> audition_;
    // The bytes for the audition output the call made, for its reply.
    std::vector<std::uint8_t> midi_;
};

} // namespace trimbelo::wasm
