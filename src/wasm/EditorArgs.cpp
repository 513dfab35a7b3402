#include "EditorArgs.h"

namespace trimbelo::wasm {

using emscripten::val;

std::optional<int> intArg(const val& args, int index) {
    const val v = args[index];
    if (!v.isNumber()) {
        return std::nullopt;
    }
    return v.as<int>();
}

std::optional<bool> boolArg(const val& args, int index) {
    const val v = args[index];
    if (v.typeOf().as<std::string>() != "boolean") {
        return std::nullopt;
    }
    return v.as<bool>();
}

val lampsOf(const ChannelButtons& channels) {
    val list = val::array();
    for (const bool lit : channels.lamps()) {
        list.call<void>("push", lit);
    }
    return list;
}

} // namespace trimbelo::wasm
