#include "performance/RenderLength.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <cstdio>

namespace trimbelo {

std::int64_t renderFrameAt(std::chrono::microseconds at) {
    return static_cast<std::int64_t>(static_cast<double>(at.count()) * kRenderSampleRate / 1e6);
}

std::int64_t renderFrames(std::span<const TimedMessages> messages) {
    const std::chrono::microseconds last =
        messages.empty() ? std::chrono::microseconds{0} : messages.back().at;
    return renderFrameAt(last + kRenderTail);
}

std::string renderDurationText(std::int64_t frames) {
    const auto seconds = static_cast<long long>(static_cast<double>(frames) / kRenderSampleRate);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::optional<std::string> wavLengthProblem(std::span<const TimedMessages> messages) {
    const std::int64_t frames = renderFrames(messages);
    if (frames <= kWavMostFrames) {
        return std::nullopt;
    }
    return formatText(texts::kRenderTooLong, renderDurationText(frames),
                      renderDurationText(kWavMostFrames));
}

} // namespace trimbelo
