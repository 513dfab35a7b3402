/*
 * Renders a list of timed MIDI messages to a sound file by running a BuiltInSynth offline. One
 * time-to-frame conversion sets both the length of the rendering and the moment a message is due,
 * so the two agree. The synth writes to a sibling file whose name carries the process id, and only
 * a finished rendering is renamed over the target.
 */
#include "PerformanceRender.h"

#include "BuiltInSynth.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace trimbelo::audio {

namespace {
// Truncates to a whole frame: 500 ms gives 22050.
std::int64_t frameAt(std::chrono::microseconds at) {
    return static_cast<std::int64_t>(static_cast<double>(at.count()) * kRenderSampleRate / 1e6);
}
} // namespace

std::int64_t renderFrames(std::span<const TimedMessages> messages) {
    // With no messages the rendering is the tail alone, 44100 frames.
    const std::chrono::microseconds last =
        messages.empty() ? std::chrono::microseconds{0} : messages.back().at;
    return frameAt(last + kRenderTail);
}

std::optional<std::string> renderPerformance(std::span<const TimedMessages> messages,
                                             const std::string& soundFont,
                                             const std::string& path) {
    BuiltInSynthOptions options;
    options.soundFont = soundFont;
    options.offline = true;
    options.sampleRate = kRenderSampleRate;
    BuiltInSynth synth(options);
    if (!synth.start()) {
        return synth.failureText();
    }
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path partial = target;
    partial += ".partial-" + std::to_string(::getpid());
    std::size_t next = 0;
    auto failure =
        synth.renderToFile(partial.string(), renderFrames(messages), [&](std::int64_t frame) {
            // next persists between callbacks, so a message is sent once. The loop stops at the
            // first message still ahead, which is why messages must be in time order.
            while (next < messages.size() && frameAt(messages[next].at) <= frame) {
                (void)synth.send(messages[next++].bytes);
            }
        });
    std::error_code ec;
    if (!failure) {
        fs::rename(partial, target, ec);
        if (ec) {
            failure = ec.message();
        }
    }
    if (failure) {
        fs::remove(partial, ec);
    }
    return failure;
}

} // namespace trimbelo::audio
