#pragma once

#include "MessageLog.h"
#include "WasmAudition.h"
#include "device/Clock.h"
#include "performance/PerformanceEngine.h"

#include <emscripten/val.h>

namespace trimbelo::wasm {

class WasmDocument;

// Time from the page: a JavaScript function giving milliseconds (performance.now()).
// Nothing in the module waits on it; a wait would move time to its deadline at once.
class PageClock : public Clock {
public:
    explicit PageClock(emscripten::val now) : now_(std::move(now)) {}
    TimePoint now() const override;
    bool waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                   TimePoint deadline, const std::function<bool()>& ready) override;
    void notifyAll(std::condition_variable& cv) override { cv.notify_all(); }

    static double milliseconds(TimePoint at);

private:
    emscripten::val now_;
};

// The player: the whole configuration played as the box plays it, from the page's
// sensor levels, on the page's clock. Every buffer that goes out reaches the page's sink
// function as (bytes, time in the clock's milliseconds), the time it stands for (a
// time-out's own time even when found late), for Web MIDI's timed send. start() takes the
// document as it then stands; start again after a change. The document must outlive it.
class WasmPlayer {
public:
    WasmPlayer(WasmDocument& document, emscripten::val clock, emscripten::val sink);

    // Every socket silent at level 0, then the program map's set-up: {ok, messages}.
    emscripten::val start();
    void stop();
    // A socket (0-15) at a level 0-127 (switched sockets 0 or 127); the time-outs due
    // before it go out first.
    void setLevel(int socket, int level);
    // The page's timer: the time-outs that have fallen due.
    void poll();
    void allNotesOff();
    // {levels[16], lit[16], nextDeadline (ms or null)}: what the play window shows, and
    // when the page should poll next.
    emscripten::val state() const;

private:
    PageClock clock_;
    CollectingSink out_;
    MessageLog messages_;
    PerformanceEngine engine_;
};

} // namespace trimbelo::wasm
