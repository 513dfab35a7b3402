#include "WasmProgramMap.h"

#include "EditorArgs.h"
#include "ShippedNameLists.h"
#include "WasmAudition.h"
#include "WasmBytes.h"
#include "WasmDocument.h"
#include "common/Texts.h"

namespace trimbelo::wasm {

using emscripten::val;

namespace {

// setVolume(channel, value) and the other edits of a channel's number.
auto channelNumber(bool (ProgramMapModel::*f)(int, int)) {
    return [f](ProgramMapModel& m, const val& args, CommandCall&) {
        const auto channel = intArg(args, 0);
        const auto value = intArg(args, 1);
        return channel && value && (m.*f)(*channel, *value);
    };
}

const CommandTable<ProgramMapModel>& commands() {
    using Model = ProgramMapModel;
    static const CommandTable<Model> table{
        {"selectProgram", channelNumber(&Model::selectProgram)},
        {"setVolume", channelNumber(&Model::setVolume)},
        {"setPan", channelNumber(&Model::setPan)},
        {"setReverb", channelNumber(&Model::setReverb)},
        {"setChorus", channelNumber(&Model::setChorus)},
        {"setIncluded",
         [](Model& m, const val& args, CommandCall&) {
             const auto channel = intArg(args, 0);
             const auto included = boolArg(args, 1);
             return channel && included && m.setIncluded(*channel, *included);
         }},
        {"setAdditionalData",
         [](Model& m, const val& args, CommandCall&) {
             if (!args[0].isString()) {
                 return false;
             }
             m.setAdditionalData(args[0].as<std::string>());
             return true;
         }},
    };
    return table;
}

} // namespace

WasmProgramMap::WasmProgramMap(WasmDocument& document)
    : DocumentDialog(document, texts::kChangeProgramMap),
      instruments_(shippedNameLists(NameListKind::Instruments)),
      model_(document.document(), instruments_.current()) {}

val WasmProgramMap::content() const {
    const ProgramMapForm& form = model_.form();
    val rows = val::array();
    for (const ProgramMapFormRow& r : form.rows) {
        val row = val::object();
        row.set("program", r.program ? val(*r.program) : val::null());
        row.set("volume", r.volume);
        row.set("pan", r.pan);
        row.set("reverb", r.reverb);
        row.set("chorus", r.chorus);
        row.set("included", r.included);
        rows.call<void>("push", row);
    }
    val state = val::object();
    state.set("rows", rows);
    state.set("additionalData", form.additionalData);
    state.set("changed", model_.changed());
    return state;
}

val WasmProgramMap::choices(int channel) const {
    val list = val::array();
    if (channel >= 0 && channel < kChannelCount) {
        for (const std::string& choice : programChoices(channel, instruments_.current())) {
            list.call<void>("push", choice);
        }
    }
    return list;
}

val WasmProgramMap::command(const std::string& name, const val& args) {
    CommandCall call{messages(), {}};
    return reply(open() && runCommand(commands(), model_, name, args, call));
}

val WasmProgramMap::ok() {
    val result =
        DocumentDialog::ok([this] { return model_.accept(document().document(), messages()); });
    if (result["ok"].as<bool>()) {
        // Then the audition output hears the new set-up.
        result.set("midi", bytesToJs(auditionSetupBytes(document().document())));
    }
    return result;
}

} // namespace trimbelo::wasm
