#include "EditorCommands.h"

#include "editors/digitaloutput/DigitalOutputEditorModel.h"
#include "editors/drum/DrumModel.h"

#include <functional>
#include <map>

namespace trimbelo::wasm {

using emscripten::val;

namespace {

// The argument at index as an int, or nothing when it is missing or no number.
std::optional<int> intArg(const val& args, int index) {
    const val v = args[index];
    if (!v.isNumber()) {
        return std::nullopt;
    }
    return v.as<int>();
}

template <typename Model> using Command = std::function<bool(Model&, const val&)>;

// A command with one whole-number argument.
template <typename Model> Command<Model> withInt(const std::function<void(Model&, int)>& f) {
    return [f](Model& m, const val& args) {
        const auto n = intArg(args, 0);
        if (n) {
            f(m, *n);
        }
        return n.has_value();
    };
}

val lamps(const ChannelButtons& channels) {
    val list = val::array();
    for (const bool lit : channels.lamps()) {
        list.call<void>("push", lit);
    }
    return list;
}

void drumState(const DrumModel& drum, val& state) {
    state.set("sound", drum.sound());
    const auto selection = drum.soundListSelection();
    state.set("soundListSelection", selection ? val(*selection) : val::null());
    state.set("velocity", drum.velocity().position());
}

bool drumCommand(DrumModel& drum, const std::string& name, const val& args) {
    static const std::map<std::string, Command<DrumModel>> commands{
        {"selectSound", withInt<DrumModel>([](DrumModel& m, int n) { m.selectSound(n); })},
        {"releaseKey", withInt<DrumModel>([](DrumModel& m, int n) { m.releaseKey(n); })},
        {"moveVelocity", withInt<DrumModel>([](DrumModel& m, int n) { m.moveVelocity(n); })},
    };
    const auto it = commands.find(name);
    return it != commands.end() && it->second(drum, args);
}

void digitalOutputState(const DigitalOutputEditorModel& editor, val& state) {
    state.set("channel", editor.channels().current());
    state.set("lamps", lamps(editor.channels()));
    state.set("filter", editor.filter());
    state.set("triggerNote", editor.triggerNote());
}

bool digitalOutputCommand(DigitalOutputEditorModel& editor, const std::string& name,
                          const val& args) {
    using Model = DigitalOutputEditorModel;
    static const std::map<std::string, Command<Model>> commands{
        {"pressChannel", withInt<Model>([](Model& m, int n) { m.pressChannel(n); })},
        {"pressKey", withInt<Model>([](Model& m, int n) { m.pressKey(n); })},
        {"releaseKey",
         [](Model& m, const val&) {
             m.releaseKey();
             return true;
         }},
        {"setFilter",
         [](Model& m, const val& args) {
             const val on = args[0];
             if (on.typeOf().as<std::string>() != "boolean") {
                 return false;
             }
             m.setFilter(on.as<bool>());
             return true;
         }},
    };
    const auto it = commands.find(name);
    return it != commands.end() && it->second(editor, args);
}

} // namespace

void addEditorState(const EditorModel& model, val& state) {
    if (const auto* drum = dynamic_cast<const DrumModel*>(&model)) {
        drumState(*drum, state);
    } else if (const auto* out = dynamic_cast<const DigitalOutputEditorModel*>(&model)) {
        digitalOutputState(*out, state);
    }
}

bool runEditorCommand(EditorModel& model, const std::string& name, const val& args) {
    if (auto* drum = dynamic_cast<DrumModel*>(&model)) {
        return drumCommand(*drum, name, args);
    }
    if (auto* out = dynamic_cast<DigitalOutputEditorModel*>(&model)) {
        return digitalOutputCommand(*out, name, args);
    }
    return false;
}

} // namespace trimbelo::wasm
