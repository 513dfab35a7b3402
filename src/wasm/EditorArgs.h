#pragma once

#include "common/Prompter.h"
#include "editors/common/ChannelButtons.h"

#include <emscripten/val.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trimbelo::wasm {

// The argument at index as a whole number or a boolean, or nothing when it is missing
// or of another type (a page's "40" is refused, not read).
std::optional<int> intArg(const emscripten::val& args, int index);
std::optional<bool> boolArg(const emscripten::val& args, int index);

// The argument at index as a list of whole numbers (indices), or nothing.
std::optional<std::vector<std::size_t>> indexListArg(const emscripten::val& args, int index);

// The sixteen "In use:" lamps as an array of booleans.
emscripten::val lampsOf(const ChannelButtons& channels);

// An editor's commands by name; each gives false when its arguments are not what it takes.
// The prompter is for the commands that tell the user something (a refused untick).
template <typename Model>
using CommandTable =
    std::map<std::string, std::function<bool(Model&, const emscripten::val&, Prompter&)>>;

template <typename Model>
bool runCommand(const CommandTable<Model>& table, Model& model, const std::string& name,
                const emscripten::val& args, Prompter& prompter) {
    const auto it = table.find(name);
    return it != table.end() && it->second(model, args, prompter);
}

// A command of no argument, one whole number, two whole numbers or one boolean.
template <typename Model> auto noArg(void (Model::*f)()) {
    return [f](Model& m, const emscripten::val&, Prompter&) {
        (m.*f)();
        return true;
    };
}
template <typename Model, typename R> auto oneInt(R (Model::*f)(int)) {
    return [f](Model& m, const emscripten::val& args, Prompter&) {
        const auto n = intArg(args, 0);
        if (n) {
            (m.*f)(*n);
        }
        return n.has_value();
    };
}
template <typename Model, typename R> auto twoInts(R (Model::*f)(int, int)) {
    return [f](Model& m, const emscripten::val& args, Prompter&) {
        const auto a = intArg(args, 0);
        const auto b = intArg(args, 1);
        if (a && b) {
            (m.*f)(*a, *b);
        }
        return a && b;
    };
}
template <typename Model> auto oneBool(void (Model::*f)(bool)) {
    return [f](Model& m, const emscripten::val& args, Prompter&) {
        const auto on = boolArg(args, 0);
        if (on) {
            (m.*f)(*on);
        }
        return on.has_value();
    };
}

} // namespace trimbelo::wasm
