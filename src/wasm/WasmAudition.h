#pragma once

#include "audition/AuditionSession.h"
#include "audition/AuditionTimer.h"
#include "audition/MidiSink.h"

#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace trimbelo::wasm {

// The audition output as the page has it: the bytes are kept for the call's answer, which
// the page sends to Web MIDI or a synthesiser. Without an output every send fails as not
// open, as the desktop's is when no device is selected.
class CollectingSink : public MidiSink {
public:
    explicit CollectingSink(bool open) : open_(open) {}
    Result send(std::span<const std::uint8_t> bytes) override;
    std::vector<std::uint8_t> take();

private:
    bool open_;
    std::vector<std::uint8_t> bytes_;
};

// The program map's set-up the desktop sends to the audition output whenever the
// configuration's program map may have changed (after the dialog, undo and redo); it
// brings the document's block up to date first.
std::vector<std::uint8_t> auditionSetupBytes(ConfigurationDocument& doc);

// The record's time-out on the page's clock: the page runs a timer of this period while
// it is set and calls timerFired on each tick.
class PageTimer : public AuditionTimer {
public:
    void start(std::chrono::milliseconds period) override { period_ = period; }
    void stop() override { period_.reset(); }
    std::optional<std::chrono::milliseconds> period() const { return period_; }

private:
    std::optional<std::chrono::milliseconds> period_;
};

// The audition dialog without its window: a record played from the stimulus slider, the
// time-out from the page's clock, the set-up sent at the start and the end.
class WasmAudition {
public:
    WasmAudition(ConfigurationDocument& doc, std::span<const std::uint8_t> record,
                 const UserSequenceBlock* block, bool hasOutput, Prompter& prompter);

    // False when the set-up failed (the prompter has been told); the dialog then ends.
    bool open() { return session_.open(); }
    void sliderMoved(int position);
    void timerFired() { session_.timerFired(); }
    void close() { session_.close(); }

    // The bytes sent since the last take.
    std::vector<std::uint8_t> takeMidi() { return sink_.take(); }
    // {position, level, timerPeriod (ms, or null when the timer is not running)}.
    emscripten::val state() const;

private:
    CollectingSink sink_;
    PageTimer timer_;
    AuditionSession session_;
    int position_ = 0;
    int level_ = 0;
};

} // namespace trimbelo::wasm
