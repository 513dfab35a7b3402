#pragma once

#include "MessageLog.h"

#include <emscripten/val.h>

#include <functional>
#include <string>
#include <string_view>

namespace trimbelo::wasm {

class WasmDocument;

// A dialog of the main window on a document, which must outlive it: its edits until "OK"
// (one undo step named as the Edit menu names it, when the configuration changed) or
// Cancel. Every call gives {ok, messages, state}; once ended it takes no more calls.
class DocumentDialog {
public:
    virtual ~DocumentDialog() = default;

    // The dialog's content as it draws (content()) and whether it is still open.
    emscripten::val state() const;
    emscripten::val cancel();

protected:
    DocumentDialog(WasmDocument& document, std::string_view stepText)
        : document_(&document), stepText_(stepText) {}

    // accept takes the dialog's content into the document or refuses (false); the reply
    // then also has the history.
    emscripten::val ok(const std::function<bool()>& accept);
    emscripten::val reply(bool ok);
    virtual emscripten::val content() const = 0;

    WasmDocument& document() const { return *document_; }
    bool open() const { return open_; }
    MessageLog& messages() { return messages_; }

private:
    WasmDocument* document_;
    std::string stepText_;
    MessageLog messages_;
    bool open_ = true;
};

} // namespace trimbelo::wasm
