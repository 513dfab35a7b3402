#include "WasmRecorder.h"

#include "WasmBytes.h"
#include "WasmDocument.h"
#include "audition/AuditionSetup.h"
#include "performance/StandardMidiFile.h"

#include <chrono>

namespace trimbelo::wasm {

namespace {
Clock::TimePoint pageTime(double milliseconds) {
    return Clock::TimePoint(std::chrono::duration_cast<Clock::Duration>(
        std::chrono::duration<double, std::milli>(milliseconds)));
}
} // namespace

void WasmRecorder::begin(double at) {
    recorder_.begin(pageTime(at), auditionSetupData(document_.document()));
}

void WasmRecorder::add(double at, const emscripten::val& bytes) {
    const std::vector<std::uint8_t> data = bytesFromJs(bytes);
    recorder_.add(pageTime(at), data);
}

void WasmRecorder::end(double at) {
    recorder_.end(pageTime(at));
}

double WasmRecorder::length() const {
    return recorder_.isEmpty()
               ? 0.0
               : std::chrono::duration<double>(recorder_.messages().back().at).count();
}

emscripten::val WasmRecorder::midiFile() const {
    return bytesToJs(writeStandardMidiFile(recorder_.messages()));
}

} // namespace trimbelo::wasm
