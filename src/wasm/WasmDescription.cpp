#include "WasmDescription.h"

#include "WasmDocument.h"
#include "common/Texts.h"

namespace trimbelo::wasm {

using emscripten::val;

WasmDescription::WasmDescription(WasmDocument& document)
    : DocumentDialog(document, texts::kChangeDescription), model_(document.document()) {}

val WasmDescription::content() const {
    const DescriptionForm& form = model_.form();
    val sockets = val::array();
    for (const std::string& text : form.sockets) {
        sockets.call<void>("push", text);
    }
    val state = val::object();
    state.set("title", form.title);
    state.set("description", form.description);
    state.set("sockets", sockets);
    state.set("changed", model_.changed());
    return state;
}

val WasmDescription::command(const std::string& name, const val& args) {
    const auto text = [&args](int index) {
        return args[index].isString() ? std::optional(args[index].as<std::string>()) : std::nullopt;
    };
    bool done = false;
    if (!open()) {
        done = false;
    } else if (name == "setTitle" && text(0)) {
        model_.setTitle(*text(0));
        done = true;
    } else if (name == "setDescription" && text(0)) {
        model_.setDescription(*text(0));
        done = true;
    } else if (name == "setSocket" && args[0].isNumber() && text(1)) {
        done = model_.setSocket(args[0].as<int>(), *text(1));
    }
    return reply(done);
}

val WasmDescription::ok() {
    return DocumentDialog::ok([this] {
        model_.accept(document().document(), messages());
        return true;
    });
}

} // namespace trimbelo::wasm
