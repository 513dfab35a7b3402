#include "WasmEditor.h"

#include "EditorArgs.h"
#include "EditorCommands.h"
#include "ShippedNameLists.h"
#include "WasmBytes.h"
#include "WasmDocument.h"
#include "WasmHistory.h"
#include "common/Text8.h"
#include "editors/framework/EditorModel.h"
#include "editors/framework/EditorRegistry.h"
#include "editors/framework/KindChoice.h"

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

// As the main window's change of kind; true when the kind asked for is the one shown.
bool WasmEditor::show(EditorKind kind) {
    ConfigurationDocument& doc = document_->document();
    kind_ = showKindOnSocket(socket_, kind, doc, working_, messages_, [&](EditorKind k) {
        kind_ = k;
        return shown().Load(socket_, working_.workingRecord, doc);
    });
    return kind_ == kind;
}

val WasmEditor::selectSocket(int socket) {
    if (dialogOpen() || socket < 0 || socket >= kSocketCount) {
        return reply(false);
    }
    socket_ = socket;
    show(classifyRecord(document_->document().slots[static_cast<std::size_t>(socket)]));
    return reply(true);
}

val WasmEditor::changeKind(int kindCode) {
    const auto kind = editorKindOfCode(kindCode);
    if (dialogOpen() || !kind) {
        return reply(false);
    }
    // The list's choice of the kind shown changes nothing, as on the desktop.
    return reply(*kind == kind_ || show(*kind));
}

val WasmEditor::command(const std::string& name, const val& args) {
    CommandCall call{messages_, {}};
    const bool ok = !dialogOpen() && runEditorCommand(shown(), name, args, call);
    midi_ = std::move(call.midi);
    return reply(ok);
}

val WasmEditor::apply() {
    if (dialogOpen() || !isSuccess(shown().apply(messages_))) {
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
    if (dialogOpen()) {
        return reply(false);
    }
    shown().cancel();
    show(frameworkCancel(document_->document(), socket_, working_));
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
    // The same pages have "Audition".
    state.set("hasAudition", hasAdvancedDialog(model));
    state.set("audition", audition_ ? audition_->state() : val::null());
    return state;
}

val WasmEditor::openAdvanced() {
    if (!dialogOpen()) {
        advanced_ = openAdvancedDialog(shown());
        return reply(advancedOpen());
    }
    return reply(false);
}

val WasmEditor::advancedCommand(const std::string& name, const val& args) {
    CommandCall call{messages_, {}};
    return reply(advancedOpen() && advanced_->command(name, args, call));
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
    result.set("midi", bytesToJs(std::exchange(midi_, {})));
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
    if (dialogOpen() || !(document_->history().*step)()) {
        return reply(false);
    }
    val shown = selectSocket(socket_);
    shown.set("midi", bytesToJs(auditionSetupBytes(document_->document())));
    return shown;
}

val WasmEditor::audition(bool hasOutput) {
    if (dialogOpen() || !hasAdvancedDialog(shown()) || !isSuccess(shown().buildRecord(messages_))) {
        return reply(false);
    }
    const UserSequenceBlock* block =
        kind_ == EditorKind::UserSequence ? &working_.workingBlock : nullptr;
    audition_ = std::make_unique<WasmAudition>(document_->document(), working_.workingRecord, block,
                                               hasOutput, messages_);
    const bool opened = audition_->open();
    midi_ = audition_->takeMidi();
    if (!opened) {
        audition_.reset();
    }
    return reply(opened);
}

val WasmEditor::auditionSlider(int position) {
    if (!audition_) {
        return reply(false);
    }
    audition_->sliderMoved(position);
    midi_ = audition_->takeMidi();
    return reply(true);
}

val WasmEditor::auditionTimer() {
    return auditionStep(&WasmAudition::timerFired);
}

val WasmEditor::closeAudition() {
    val result = auditionStep(&WasmAudition::close);
    audition_.reset();
    result.set("state", state());
    return result;
}

val WasmEditor::auditionStep(void (WasmAudition::*step)()) {
    if (!audition_) {
        return reply(false);
    }
    ((*audition_).*step)();
    midi_ = audition_->takeMidi();
    return reply(true);
}

} // namespace trimbelo::wasm
