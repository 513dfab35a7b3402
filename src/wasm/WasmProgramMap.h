#pragma once

#include "MessageLog.h"
#include "programmap/ProgramMapModel.h"

#include <emscripten/val.h>

#include <string>

namespace trimbelo::wasm {

class WasmDocument;

// "Program Mapping" for the page, opened on a document that must outlive it: the form to
// draw from, the edits by name, "OK" as one undo step ("Program Map"), Cancel. Every call
// gives {ok, messages, state}; OK's reply also has the set-up the desktop then sends to
// the audition output (midi). Once ended, the dialog takes no more calls.
class WasmProgramMap {
public:
    explicit WasmProgramMap(WasmDocument& document);

    // {rows: [{program (index or null), volume, pan, reverb, chorus, included}],
    // additionalData, changed, open}.
    emscripten::val state() const;
    // The program list of a channel (0-15).
    emscripten::val choices(int channel) const;
    emscripten::val command(const std::string& name, const emscripten::val& args);
    emscripten::val ok();
    emscripten::val cancel();

private:
    emscripten::val reply(bool ok);

    WasmDocument* document_;
    NameLists instruments_;
    ProgramMapModel model_;
    MessageLog messages_;
    bool open_ = true;
};

} // namespace trimbelo::wasm
