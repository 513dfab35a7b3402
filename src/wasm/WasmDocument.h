#pragma once

#include "JsText.h"
#include "document/ConfigurationDocument.h"
#include "history/UndoHistory.h"

#include <emscripten/val.h>

#include <memory>
#include <string>

namespace trimbelo::wasm {

// A configuration as the page holds it. Texts cross the boundary as UTF-8 strings, bytes
// as Uint8Array; a read that fails leaves the document as it was.
class WasmDocument {
public:
    WasmDocument(); // a new configuration

    // The reader on a file's bytes: {ok, warnings: [{kind, index, found, mended, text}]}
    // or {ok: false, error: "TooShort", message}.
    emscripten::val load(const emscripten::val& bytes);
    // The file's bytes with the program map block as held, as import writes them: a file
    // read and written again is the same bytes (once the reader's mends are made).
    emscripten::val toBytes() const;

    // The JSON form ("show --json") and its import: {ok} or {ok: false, error}.
    std::string toJson() const;
    emscripten::val loadJson(const std::string& text);
    // The comparison's JSON ("diff --json") with other as the second side.
    std::string compare(const WasmDocument& other) const;

    std::string title() const;
    std::string description() const;
    // [{socket, name, kind, description}] for the sixteen sockets.
    emscripten::val sockets() const;
    // {bytes, percent4Kbit, percent16Kbit, percent64Kbit}: what the card gauge shows.
    emscripten::val cardUsage() const;
    // What the socket's editor describes for its record (socket 0-15).
    JsText describe(int socket) const; // a string
    // Rewrites every socket's description so.
    void describeAll();

    // The record of a socket as the file stores it (length + 2 bytes; empty for none).
    emscripten::val socketRecord(int socket) const;

    const ConfigurationDocument& document() const { return *doc_; }
    ConfigurationDocument& document() { return *doc_; }
    // Every change the page makes goes through it (WasmHistory); a read starts it anew.
    UndoHistory& history() { return history_; }
    const UndoHistory& history() const { return history_; }

private:
    std::unique_ptr<ConfigurationDocument> doc_;
    UndoHistory history_{*doc_};
};

} // namespace trimbelo::wasm
