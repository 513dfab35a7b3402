#include "performance/PerformanceScript.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "performance/ManualClock.h"
#include "performance/PerformanceEngine.h"

#include <charconv>

namespace trimbelo {

namespace {

// The fields of a line, separated by blanks or tabs.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        // The carriage return counts as a blank, so lines ending in CR LF read the same as others.
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        out.push_back(line.substr(start, end - start));
        at = end;
    }
    return out;
}

std::optional<long long> number(std::string_view field, long long lo, long long hi) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // The whole field must be used up, so "12x" is refused rather than read as 12.
    if (ec != std::errc{} || end != field.data() + field.size() || v < lo || v > hi) {
        return std::nullopt;
    }
    return v;
}

struct NoOutput : MidiSink {
    Result send(std::span<const std::uint8_t>) override { return Result::Success; }
};

// A script's time-outs end; a record whose timer kept firing past this many would not.
constexpr int kMostTrailingTimeouts = 1024;

// A time of digits alone that is later than a script may run (however many digits).
bool pastLongestScript(std::string_view field) {
    if (field.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    unsigned long long v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    return ec == std::errc::result_out_of_range ||
           (ec == std::errc{} && v > static_cast<unsigned long long>(kLongestScriptMs));
}

} // namespace

std::optional<std::vector<ScriptStep>>
parsePerformanceScript(std::string_view text, std::string_view source, std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const auto f = fields(line);
        if (f.empty() || f[0].front() == '#') {
            continue;
        }
        if (f.size() == 3 && pastLongestScript(f[0])) {
            error = formatText(texts::kScriptTimeTooLate, std::string(source), lineNumber);
            return std::nullopt;
        }
        const auto ms = f.size() == 3 ? number(f[0], 0, kLongestScriptMs) : std::nullopt;
        const auto socket = f.size() == 3 ? number(f[1], 1, 16) : std::nullopt;
        const auto level = f.size() == 3 ? number(f[2], 0, 127) : std::nullopt;
        if (!ms || !socket || !level) {
            error = formatText(texts::kScriptBadLine, std::string(source), lineNumber);
            return std::nullopt;
        }
        const std::chrono::milliseconds time{*ms};
        if (!steps.empty() && time < steps.back().at) {
            error = formatText(texts::kScriptTimeBackwards, std::string(source), lineNumber);
            return std::nullopt;
        }
        steps.push_back({time, static_cast<int>(*socket) - 1, static_cast<int>(*level)});
    }
    return steps;
}

std::vector<TimedMessages> performScript(ConfigurationDocument& doc,
                                         const std::vector<ScriptStep>& steps) {
    ManualClock clock;
    const Clock::TimePoint start = clock.now();
    NoOutput out;
    PerformanceEngine engine(doc, out, clock);
    PerformanceRecorder recorder;
    // Begun with no bytes, since the set-up arrives through the observer during engine.start().
    // Both have to be in place before that call or it would be lost.
    recorder.begin(start, {});
    engine.setObserver(
        [&](Clock::TimePoint at, std::span<const std::uint8_t> bytes) { recorder.add(at, bytes); });
    engine.start();
    for (const ScriptStep& step : steps) {
        clock.set(start + step.at);
        // setLevel() polls first, so time-outs between two steps are recorded at their own times:
        // with steps at 0 and 500 ms, one due at 200 is stamped 200, not 500.
        engine.setLevel(step.socket, step.level);
    }
    // Jumps from deadline to deadline until no timer runs. The limit ends the loop for a record
    // whose timer never stops.
    for (int i = 0; i < kMostTrailingTimeouts; ++i) {
        const auto next = engine.nextDeadline();
        if (!next) {
            break;
        }
        clock.set(*next);
        engine.poll();
    }
    return recorder.messages();
}

} // namespace trimbelo
