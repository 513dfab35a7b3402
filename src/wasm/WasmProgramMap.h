#pragma once

#include "DocumentDialog.h"
#include "programmap/ProgramMapModel.h"

#include <emscripten/val.h>

#include <string>

namespace trimbelo::wasm {

// "Program Mapping" for the page: the form to draw from, the edits by name, "OK" as the
// step "Program Map", Cancel. OK's reply also has the set-up the desktop then sends to
// the audition output (midi).
class WasmProgramMap : public DocumentDialog {
public:
    explicit WasmProgramMap(WasmDocument& document);

    // {rows: [{program (index or null), volume, pan, reverb, chorus, included}],
    // additionalData, changed, open}.
    emscripten::val content() const override;
    // The program list of a channel (0-15).
    emscripten::val choices(int channel) const;
    emscripten::val command(const std::string& name, const emscripten::val& args);
    emscripten::val ok();

private:
    NameLists instruments_;
    ProgramMapModel model_;
};

} // namespace trimbelo::wasm
