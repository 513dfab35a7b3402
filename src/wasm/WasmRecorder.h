#pragma once

#include "performance/PerformanceRecorder.h"

#include <emscripten/val.h>

namespace trimbelo::wasm {

class WasmDocument;

// The Play window's recording: what the player sent, on the page's clock (milliseconds),
// kept from Record to Stop and written as the desktop's Standard MIDI File (the set-up
// first, a note-off for every note still sounding at the end). The document must outlive it.
class WasmRecorder {
public:
    explicit WasmRecorder(WasmDocument& document) : document_(document) {}

    void begin(double at);
    void add(double at, const emscripten::val& bytes);
    void end(double at);
    bool isRecording() const { return recorder_.isRecording(); }
    bool isEmpty() const { return recorder_.isEmpty(); }
    // Seconds from the start to the last message kept.
    double length() const;
    emscripten::val midiFile() const;

private:
    WasmDocument& document_;
    PerformanceRecorder recorder_;
};

} // namespace trimbelo::wasm
