#include "WasmAudition.h"

#include "audition/AuditionSetup.h"

#include <algorithm>
#include <utility>

namespace trimbelo::wasm {

using emscripten::val;

Result CollectingSink::send(std::span<const std::uint8_t> bytes) {
    if (!open_) {
        return Result::SendDeviceNotOpen;
    }
    if (bytes.empty()) {
        return Result::SendZeroLength;
    }
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return Result::Success;
}

std::vector<std::uint8_t> CollectingSink::take() {
    return std::exchange(bytes_, {});
}

std::vector<std::uint8_t> auditionSetupBytes(ConfigurationDocument& doc) {
    CollectingSink sink(true);
    sendAuditionSetup(doc, sink, nullptr);
    return sink.take();
}

WasmAudition::WasmAudition(ConfigurationDocument& doc, std::span<const std::uint8_t> record,
                           const UserSequenceBlock* block, bool hasOutput, Prompter& prompter)
    : sink_(hasOutput), session_(doc, record, block, sink_, timer_, prompter) {}

void WasmAudition::sliderMoved(int position) {
    position_ = std::clamp(position, 0, 100);
    level_ = session_.sliderMoved(position);
}

val WasmAudition::state() const {
    val state = val::object();
    state.set("position", position_);
    state.set("level", level_);
    const auto period = timer_.period();
    state.set("timerPeriod", period ? val(static_cast<int>(period->count())) : val::null());
    return state;
}

} // namespace trimbelo::wasm
