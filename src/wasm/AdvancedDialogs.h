#pragma once

#include <emscripten/val.h>

#include <memory>
#include <string>

namespace trimbelo {
class EditorModel;
} // namespace trimbelo

namespace trimbelo::wasm {

struct CommandCall;

// An editor's open "Advanced Properties" dialog, one shape for every kind that has one:
// the plain state it draws from, its commands by name, and its end. While it is open the
// dialog is modal, as on the desktop: the editor takes no other call.
class AdvancedDialog {
public:
    virtual ~AdvancedDialog() = default;

    // {caption} and the groups the kind's dialog shows: threshold {position, enabled,
    // text}, direction ("rising" or "falling"), timeout {position, text, on},
    // velocityControl {on, socketButton (the pressed one, 1-8, or null)}, decreasing.
    virtual emscripten::val state() const = 0;
    // One of the dialog's commands; false when it has no such command or the arguments
    // are not what it takes.
    virtual bool command(const std::string& name, const emscripten::val& args,
                         CommandCall& call) = 0;
    // "Close" (withClose) or the window's close box: what each ending does to the editor
    // is the desktop page's.
    virtual void close(bool withClose) = 0;
};

// Whether the editor's page has "Advanced Properties".
bool hasAdvancedDialog(const EditorModel& model);

// The editor's advanced dialog, opened as its page opens it; null for a kind without one.
std::unique_ptr<AdvancedDialog> openAdvancedDialog(EditorModel& model);

} // namespace trimbelo::wasm
