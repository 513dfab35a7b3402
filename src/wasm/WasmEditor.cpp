#include "WasmEditor.h"

#include "EditorCommands.h"
#include "ShippedNameLists.h"
#include "WasmBytes.h"
#include "WasmDocument.h"
#include "WasmHistory.h"
#include "common/Text8.h"
#include "common/Texts.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"

namespace trimbelo::wasm {

using emscripten::val;

WasmEditor::WasmEditor(WasmDocument& document)
    : document_(&document), percussion_(shippedNameLists(NameListKind::Percussion)),
      controllers_(shippedNameLists(NameListKind::Controllers)),
      editors_(
          EditorModelInputs{percussion_.current(), controllers_.current(), working_, messages_}) {
    selectSocket(0);
}

EditorModel& WasmEditor::shown() const {
    return *editors_.model(kind_);
}

// As the main window's change of kind: the stored record into the working copy, then
// the editor's Load; an editor that cannot take the socket asks for Cancel.
void WasmEditor::load(EditorKind kind) {
    ConfigurationDocument& doc = document_->document();
    working_.workingRecord = doc.slots[static_cast<std::size_t>(socket_)];
    kind_ = kind;
    if (shown().Load(socket_, working_.workingRecord, doc) == LoadOutcome::CancelRequested) {
        kind_ = frameworkCancel(doc, socket_, working_);
        shown().Load(socket_, working_.workingRecord, doc);
    }
}

val WasmEditor::selectSocket(int socket) {
    if (advancedOpen() || socket < 0 || socket >= kSocketCount) {
        return reply(false);
    }
    socket_ = socket;
    const ConfigurationDocument& doc = document_->document();
    const EditorKind stored = classifyRecord(doc.slots[static_cast<std::size_t>(socket)]);
    // A foreign record of a kind the socket does not take is shown as None, whose Apply
    // can clear it.
    load(socketAccepts(socket, stored) && editors_.model(stored) != nullptr ? stored
                                                                            : EditorKind::None);
    return reply(true);
}

val WasmEditor::changeKind(int kindCode) {
    const auto kind = editorKindOfCode(kindCode);
    if (advancedOpen() || !kind) {
        return reply(false);
    }
    if (!socketAccepts(socket_, *kind)) {
        showWarning(messages_,
                    std::string(isSwitchedSocket(socket_) ? texts::kSwitchedRefused
                                                          : texts::kProportionalRefused),
                    std::string(texts::kAppTitle));
        return reply(false);
    }
    load(*kind);
    return reply(true);
}

val WasmEditor::command(const std::string& name, const val& args) {
    return reply(!advancedOpen() && runEditorCommand(shown(), name, args, messages_));
}

val WasmEditor::apply() {
    if (advancedOpen() || !isSuccess(shown().apply(messages_))) {
        return reply(false);
    }
    // One undo step, named as the desktop's menu names it.
    document_->history().change(applyStepText(kind_, socket_), [this] {
        kind_ = frameworkCallback(document_->document(), socket_, shown(), FrameworkAction::Apply,
                                  working_);
    });
    return reply(true);
}

val WasmEditor::cancel() {
    if (advancedOpen()) {
        return reply(false);
    }
    shown().cancel();
    load(frameworkCancel(document_->document(), socket_, working_));
    return reply(true);
}

val WasmEditor::state() {
    const EditorModel& model = shown();
    val state = val::object();
    state.set("socket", socket_);
    state.set("kind", static_cast<int>(kind_));
    state.set("kindName", std::string(kindName(kind_)));
    state.set("changed", model.changed());
    state.set("applyEnabled", model.applyEnabled());
    state.set("cancelEnabled", model.cancelEnabled());
    state.set("description", text8ToUtf8(fitDescription(model.describeText())));
    state.set("workingRecord",
              bytesToJs(std::vector<std::uint8_t>(working_.workingRecord.begin(),
                                                  working_.workingRecord.begin() + 2 +
                                                      working_.workingRecord[1])));
    addEditorState(model, state);
    state.set("hasAdvanced", hasAdvancedDialog(model));
    state.set("advanced", advanced_ ? advanced_->state() : val::null());
    return state;
}

val WasmEditor::openAdvanced() {
    if (!advancedOpen()) {
        advanced_ = openAdvancedDialog(shown());
        return reply(advancedOpen());
    }
    return reply(false);
}

val WasmEditor::advancedCommand(const std::string& name, const val& args) {
    return reply(advancedOpen() && advanced_->command(name, args, messages_));
}

val WasmEditor::closeAdvanced(bool withClose) {
    if (!advancedOpen()) {
        return reply(false);
    }
    advanced_->close(withClose);
    advanced_.reset();
    return reply(true);
}

val WasmEditor::reply(bool ok) {
    val result = val::object();
    result.set("ok", ok);
    result.set("messages", messages_.take());
    result.set("state", state());
    return result;
}

val WasmEditor::undo() {
    return historyStep(&UndoHistory::undo);
}

val WasmEditor::redo() {
    return historyStep(&UndoHistory::redo);
}

val WasmEditor::historyStep(bool (UndoHistory::*step)()) {
    if (advancedOpen() || !(document_->history().*step)()) {
        return reply(false);
    }
    return selectSocket(socket_);
}

} // namespace trimbelo::wasm
