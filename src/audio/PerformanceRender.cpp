#include "PerformanceRender.h"

#include "BuiltInSynth.h"

#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace trimbelo::audio {

std::optional<std::string> renderPerformance(std::span<const TimedMessages> messages,
                                             const std::string& soundFont,
                                             const std::string& path) {
    if (auto tooLong = wavLengthProblem(messages)) {
        return tooLong;
    }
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
            while (next < messages.size() && renderFrameAt(messages[next].at) <= frame) {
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
