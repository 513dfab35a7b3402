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

std::optional<std::vector<std::size_t>> indexListArg(const val& args, int index) {
    const val list = args[index];
    if (!list.isArray()) {
        return std::nullopt;
    }
    std::vector<std::size_t> indices;
    const int length = list["length"].as<int>();
    for (int i = 0; i < length; ++i) {
        const auto n = intArg(list, i);
        if (!n || *n < 0) {
            return std::nullopt;
        }
        indices.push_back(static_cast<std::size_t>(*n));
    }
    return indices;
}

val lampsOf(const ChannelButtons& channels) {
    val list = val::array();
    for (const bool lit : channels.lamps()) {
        list.call<void>("push", lit);
    }
    return list;
}

} // namespace trimbelo::wasm
