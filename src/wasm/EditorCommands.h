#pragma once

#include <emscripten/val.h>

#include <string>

namespace trimbelo {
class EditorModel;
} // namespace trimbelo

namespace trimbelo::wasm {

struct CommandCall;

// What the page draws of the editor beyond what every editor has, as the desktop's
// updateControls reads it: set on state.
void addEditorState(const EditorModel& model, emscripten::val& state);

// Runs the command name of the editor's dialog with args (an array), its messages through
// the call's prompter and the bytes the desktop sends for it into the call's midi; false
// when the editor has no such command or the arguments are not what it takes.
bool runEditorCommand(EditorModel& model, const std::string& name, const emscripten::val& args,
                      CommandCall& call);

} // namespace trimbelo::wasm
