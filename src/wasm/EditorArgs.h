#pragma once

#include "common/Prompter.h"
#include "editors/common/ChannelButtons.h"

#include <emscripten/val.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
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

// What a command has besides its arguments: the prompter for the commands that tell the
// user something (a refused untick), and the MIDI bytes the desktop page sends to the
// audition output for it (a key's note-on).
struct CommandCall {
    Prompter& prompter;
    std::vector<std::uint8_t> midi;
};

// An editor's commands by name; each gives false when its arguments are not what it takes.
template <typename Model>
using CommandTable =
    std::map<std::string, std::function<bool(Model&, const emscripten::val&, CommandCall&)>>;

template <typename Model>
bool runCommand(const CommandTable<Model>& table, Model& model, const std::string& name,
                const emscripten::val& args, CommandCall& call) {
    const auto it = table.find(name);
    return it != table.end() && it->second(model, args, call);
}

// What a model's command gives: bytes for the audition output are sent, anything else
// (a redraw hint) is the page's own business.
template <typename R> void keepMidi(CommandCall& call, const R& result) {
    if constexpr (std::is_same_v<typename R::value_type, std::uint8_t>) {
        call.midi.insert(call.midi.end(), result.begin(), result.end());
    }
}
template <typename Model, typename R, typename... Args>
void invoke(CommandCall& call, Model& m, R (Model::*f)(Args...), Args... args) {
    if constexpr (std::is_void_v<R> || std::is_same_v<R, bool> || std::is_same_v<R, int>) {
        (m.*f)(args...);
    } else {
        keepMidi(call, (m.*f)(args...));
    }
}

// A command of no argument, one whole number, two whole numbers or one boolean.
template <typename Model> auto noArg(void (Model::*f)()) {
    return [f](Model& m, const emscripten::val&, CommandCall&) {
        (m.*f)();
        return true;
    };
}
template <typename Model, typename R> auto oneInt(R (Model::*f)(int)) {
    return [f](Model& m, const emscripten::val& args, CommandCall& call) {
        const auto n = intArg(args, 0);
        if (n) {
            invoke(call, m, f, *n);
        }
        return n.has_value();
    };
}
template <typename Model, typename R> auto twoInts(R (Model::*f)(int, int)) {
    return [f](Model& m, const emscripten::val& args, CommandCall& call) {
        const auto a = intArg(args, 0);
        const auto b = intArg(args, 1);
        if (a && b) {
            invoke(call, m, f, *a, *b);
        }
        return a && b;
    };
}
// A command the page's keyboard follows with the bytes the model then holds (a chord's
// note-ons as it now stands).
template <typename Model, typename Command>
auto thenSend(Command command, std::vector<std::uint8_t> (Model::*messages)() const) {
    return [command, messages](Model& m, const emscripten::val& args, CommandCall& call) {
        if (!command(m, args, call)) {
            return false;
        }
        keepMidi(call, (m.*messages)());
        return true;
    };
}
// The key's release, which changes nothing: the bytes the model holds (a chord's
// note-offs).
template <typename Model> auto sendOnly(std::vector<std::uint8_t> (Model::*messages)() const) {
    return [messages](Model& m, const emscripten::val&, CommandCall& call) {
        keepMidi(call, (m.*messages)());
        return true;
    };
}
template <typename Model> auto oneBool(void (Model::*f)(bool)) {
    return [f](Model& m, const emscripten::val& args, CommandCall&) {
        const auto on = boolArg(args, 0);
        if (on) {
            (m.*f)(*on);
        }
        return on.has_value();
    };
}

} // namespace trimbelo::wasm
