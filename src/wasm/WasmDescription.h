#pragma once

#include "DocumentDialog.h"
#include "description/DescriptionModel.h"

#include <emscripten/val.h>

#include <string>

namespace trimbelo::wasm {

// "Edit Configuration Description" for the page: the boxes' texts to draw from, the edits
// by name, "OK" as the step "Configuration Description" (the messages of texts cut or
// replaced among its messages), Cancel.
class WasmDescription : public DocumentDialog {
public:
    explicit WasmDescription(WasmDocument& document);

    // {title, description, sockets[16], changed, open}.
    emscripten::val content() const override;
    // setTitle(text), setDescription(text), setSocket(socket 0-15, text).
    emscripten::val command(const std::string& name, const emscripten::val& args);
    emscripten::val ok();

private:
    DescriptionModel model_;
};

} // namespace trimbelo::wasm
