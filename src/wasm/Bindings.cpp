// The module's JavaScript API (embind); trimbelo-core.d.ts declares it for TypeScript.
#include "ShippedNameLists.h"
#include "TextTable.h"
#include "WasmBytes.h"
#include "WasmCardRead.h"
#include "WasmDescription.h"
#include "WasmDocument.h"
#include "WasmEditor.h"
#include "WasmHistory.h"
#include "WasmPlayer.h"
#include "WasmProgramMap.h"
#include "WasmRecorder.h"
#include "document/ConfigurationCodec.h"
#include "editors/framework/EditorRegistry.h"
#include "examples/ExampleConfigurations.h"

#include <emscripten/bind.h>

namespace trimbelo::wasm {

namespace {

using emscripten::val;

// The examples we ship, made as blent-examples makes them: [{fileName, bytes}].
val examples() {
    const NameLists percussion = shippedNameLists(NameListKind::Percussion);
    const NameLists controllers = shippedNameLists(NameListKind::Controllers);
    val list = val::array();
    for (ExampleConfiguration& example :
         buildExampleConfigurations(percussion.current(), controllers.current())) {
        val entry = val::object();
        entry.set("fileName", example.fileName);
        entry.set("bytes", bytesToJs(serializeConfiguration(*example.document)));
        list.call<void>("push", entry);
    }
    return list;
}

// The function list: [{code, name}] in the main window's order.
val editorKinds() {
    val list = val::array();
    for (const EditorEntry& entry : editorEntries()) {
        val kind = val::object();
        kind.set("code", static_cast<int>(entry.kind));
        kind.set("name", std::string(entry.listText));
        list.call<void>("push", kind);
    }
    return list;
}

// Every text of the programs by its name ("kAppTitle"), so the page shows our words.
val texts() {
    val table = val::object();
    for (const TextEntry& entry : kTextTable) {
        table.set(std::string(entry.name), std::string(entry.text));
    }
    return table;
}

// The calls every document dialog has, bound on each dialog's class.
template <typename Dialog> val dialogState(const Dialog& dialog) {
    return dialog.state();
}
template <typename Dialog> val dialogCancel(Dialog& dialog) {
    return dialog.cancel();
}

} // namespace

EMSCRIPTEN_BINDINGS(trimbelo_core) {
    emscripten::class_<WasmDocument>("Document")
        .constructor<>()
        .function("load", &WasmDocument::load)
        .function("toBytes", &WasmDocument::toBytes)
        .function("toJson", &WasmDocument::toJson)
        .function("loadJson", &WasmDocument::loadJson)
        .function("compare", &WasmDocument::compare)
        .function("title", &WasmDocument::title)
        .function("description", &WasmDocument::description)
        .function("sockets", &WasmDocument::sockets)
        .function("cardUsage", &WasmDocument::cardUsage)
        .function("describe", &WasmDocument::describe)
        .function("describeAll", &WasmDocument::describeAll)
        .function("socketRecord", &WasmDocument::socketRecord)
        .function("history", &historyOf)
        .function("undo", &undoDocument)
        .function("redo", &redoDocument)
        .function("markSaved", &markSaved)
        .function("readFromCard", &readFromCard)
        .function("fileName", &fileNameOf)
        .function("setFileName", &setFileName);
    emscripten::class_<WasmEditor>("Editor")
        .constructor<WasmDocument&>()
        .function("selectSocket", &WasmEditor::selectSocket)
        .function("changeKind", &WasmEditor::changeKind)
        .function("command", &WasmEditor::command)
        .function("apply", &WasmEditor::apply)
        .function("cancel", &WasmEditor::cancel)
        .function("state", &WasmEditor::state)
        .function("openAdvanced", &WasmEditor::openAdvanced)
        .function("advancedCommand", &WasmEditor::advancedCommand)
        .function("closeAdvanced", &WasmEditor::closeAdvanced)
        .function("audition", &WasmEditor::audition)
        .function("auditionSlider", &WasmEditor::auditionSlider)
        .function("auditionTimer", &WasmEditor::auditionTimer)
        .function("closeAudition", &WasmEditor::closeAudition)
        .function("undo", &WasmEditor::undo)
        .function("redo", &WasmEditor::redo);
    emscripten::class_<WasmProgramMap>("ProgramMap")
        .constructor<WasmDocument&>()
        .function("state", &dialogState<WasmProgramMap>)
        .function("cancel", &dialogCancel<WasmProgramMap>)
        .function("choices", &WasmProgramMap::choices)
        .function("command", &WasmProgramMap::command)
        .function("ok", &WasmProgramMap::ok);
    emscripten::class_<WasmDescription>("Description")
        .constructor<WasmDocument&>()
        .function("state", &dialogState<WasmDescription>)
        .function("cancel", &dialogCancel<WasmDescription>)
        .function("command", &WasmDescription::command)
        .function("ok", &WasmDescription::ok);
    emscripten::class_<WasmPlayer>("Player")
        .constructor<WasmDocument&, emscripten::val, emscripten::val>()
        .function("start", &WasmPlayer::start)
        .function("stop", &WasmPlayer::stop)
        .function("setLevel", &WasmPlayer::setLevel)
        .function("poll", &WasmPlayer::poll)
        .function("allNotesOff", &WasmPlayer::allNotesOff)
        .function("state", &WasmPlayer::state);
    emscripten::class_<WasmRecorder>("Recorder")
        .constructor<WasmDocument&>()
        .function("begin", &WasmRecorder::begin)
        .function("add", &WasmRecorder::add)
        .function("end", &WasmRecorder::end)
        .function("isRecording", &WasmRecorder::isRecording)
        .function("isEmpty", &WasmRecorder::isEmpty)
        .function("length", &WasmRecorder::length)
        .function("midiFile", &WasmRecorder::midiFile);
    emscripten::function("editorKinds", &editorKinds);
    emscripten::function("examples", &examples);
    emscripten::function("texts", &texts);
}

} // namespace trimbelo::wasm
