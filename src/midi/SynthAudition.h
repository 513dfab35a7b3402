#pragma once

#include "AuditionOutput.h"

#include "audition/AuditionSynth.h"

namespace trimbelo::midi {

// The built-in synthesiser as the audition output. Opening it while it runs keeps it
// running; closing it stops it, and its notes end with it.
class SynthAudition : public AuditionOutput {
public:
    explicit SynthAudition(AuditionSynth& synth) : synth_(synth) {}

    bool open(const std::string&) override { return synth_.start(); }
    void close() override { synth_.stop(); }
    bool isOpen() const override { return synth_.isRunning(); }
    Result send(std::span<const std::uint8_t> bytes) override { return synth_.send(bytes); }
    std::string lastError() const override { return synth_.failureText(); }

private:
    AuditionSynth& synth_;
};

} // namespace trimbelo::midi
