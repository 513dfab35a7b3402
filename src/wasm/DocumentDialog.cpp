#include "DocumentDialog.h"

#include "WasmDocument.h"
#include "WasmHistory.h"

namespace trimbelo::wasm {

using emscripten::val;

val DocumentDialog::state() const {
    val shown = content();
    shown.set("open", open_);
    return shown;
}

val DocumentDialog::cancel() {
    const bool wasOpen = open_;
    open_ = false;
    return reply(wasOpen);
}

val DocumentDialog::ok(const std::function<bool()>& accept) {
    if (!open_) {
        return reply(false);
    }
    bool accepted = false;
    // As the main window runs the dialog: one step, when the configuration changed.
    document_->history().change(stepText_, [&] { accepted = accept(); });
    if (!accepted) {
        return reply(false);
    }
    open_ = false;
    val result = reply(true);
    result.set("history", historyOf(*document_));
    return result;
}

val DocumentDialog::reply(bool ok) {
    val result = val::object();
    result.set("ok", ok);
    result.set("messages", messages_.take());
    result.set("state", state());
    return result;
}

} // namespace trimbelo::wasm
