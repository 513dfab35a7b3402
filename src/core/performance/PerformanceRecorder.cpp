#include "performance/PerformanceRecorder.h"

#include "audition/MidiByteParser.h"

#include <algorithm>

namespace trimbelo {

namespace {
constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kAllSoundOff = 0x78;
constexpr std::uint8_t kAllNotesOff = 0x7B;
constexpr std::uint8_t kReleaseVelocity = 0x40;
} // namespace

void PerformanceRecorder::begin(Clock::TimePoint at, std::span<const std::uint8_t> setup) {
    messages_.clear();
    for (auto& channel : sounding_) {
        channel.reset();
    }
    start_ = at;
    recording_ = true;
    add(at, setup);
}

void PerformanceRecorder::add(Clock::TimePoint at, std::span<const std::uint8_t> bytes) {
    if (!recording_ || bytes.empty()) {
        return;
    }
    // Never before the start, and never out of order, so that the file's times only rise.
    auto offset = std::chrono::duration_cast<std::chrono::microseconds>(at - start_);
    offset = std::max(offset, std::chrono::microseconds{0});
    if (!messages_.empty()) {
        offset = std::max(offset, messages_.back().at);
    }
    messages_.push_back({offset, {bytes.begin(), bytes.end()}});
    followNotes(bytes);
}

void PerformanceRecorder::followNotes(std::span<const std::uint8_t> bytes) {
    for (const MidiEvent& e : parseMidiBytes(bytes)) {
        auto& channel = sounding_[e.channel()];
        if (e.type() == kNoteOn && e.data2 != 0) {
            channel.set(e.data1);
        } else if (e.type() == kNoteOff || e.type() == kNoteOn) {
            channel.reset(e.data1);
        } else if (e.type() == kControlChange &&
                   (e.data1 == kAllNotesOff || e.data1 == kAllSoundOff)) {
            channel.reset();
        }
    }
}

void PerformanceRecorder::end(Clock::TimePoint at) {
    if (!recording_) {
        return;
    }
    std::vector<std::uint8_t> closing;
    for (std::size_t c = 0; c < sounding_.size(); ++c) {
        for (std::size_t note = 0; note < sounding_[c].size(); ++note) {
            if (sounding_[c].test(note)) {
                closing.insert(closing.end(), {static_cast<std::uint8_t>(kNoteOff | c),
                                               static_cast<std::uint8_t>(note), kReleaseVelocity});
            }
        }
    }
    add(at, closing);
    recording_ = false;
}

} // namespace trimbelo
