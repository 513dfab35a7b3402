#include "WasmPlayer.h"

#include "WasmBytes.h"
#include "WasmDocument.h"

#include <chrono>

namespace trimbelo::wasm {

using emscripten::val;

namespace {
using Milliseconds = std::chrono::duration<double, std::milli>;
} // namespace

Clock::TimePoint PageClock::now() const {
    return TimePoint(std::chrono::duration_cast<Duration>(Milliseconds(now_().as<double>())));
}

bool PageClock::waitUntil(std::unique_lock<std::mutex>&, std::condition_variable&, TimePoint,
                          const std::function<bool()>& ready) {
    return ready();
}

double PageClock::milliseconds(TimePoint at) {
    return std::chrono::duration_cast<Milliseconds>(at.time_since_epoch()).count();
}

WasmPlayer::WasmPlayer(WasmDocument& document, val clock, val sink)
    : clock_(std::move(clock)), out_(true), engine_(document.document(), out_, clock_) {
    engine_.setObserver(
        [sink = std::move(sink), this](Clock::TimePoint at, std::span<const std::uint8_t> bytes) {
            // The collecting sink only stands in for the port: the page's sink has the bytes.
            out_.take();
            sink(bytesToJs(std::vector<std::uint8_t>(bytes.begin(), bytes.end())),
                 PageClock::milliseconds(at));
        });
}

val WasmPlayer::start() {
    val result = val::object();
    result.set("ok", isSuccess(engine_.start(&messages_)));
    result.set("messages", messages_.take());
    return result;
}

void WasmPlayer::stop() {
    engine_.stop();
}

void WasmPlayer::setLevel(int socket, int level) {
    engine_.setLevel(socket, level);
}

void WasmPlayer::poll() {
    engine_.poll();
}

void WasmPlayer::allNotesOff() {
    engine_.allNotesOff();
}

val WasmPlayer::state() const {
    val levels = val::array();
    val lit = val::array();
    for (int s = 0; s < kSocketCount; ++s) {
        levels.call<void>("push", engine_.level(s));
        lit.call<void>("push", engine_.isLit(s));
    }
    val state = val::object();
    state.set("levels", levels);
    state.set("lit", lit);
    const auto deadline = engine_.nextDeadline();
    state.set("nextDeadline", deadline ? val(PageClock::milliseconds(*deadline)) : val::null());
    return state;
}

} // namespace trimbelo::wasm
