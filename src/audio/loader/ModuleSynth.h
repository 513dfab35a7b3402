#pragma once

#include "StartableSynth.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace trimbelo::audio {

// The built-in synthesiser from its module, loaded at the first start (on the thread that
// starts it) and kept for the rest of the run; until then the program has no FluidSynth
// in it. A module that cannot be loaded is a failed start that says why, and the next
// start tries again. Calls come from one thread at a time (DeferredSynth orders them).
class ModuleSynth : public StartableSynth {
public:
    // The module beside the program, else where the package installs it.
    explicit ModuleSynth(BuiltInSynthOptions options = {});
    // The module at this path.
    explicit ModuleSynth(std::filesystem::path module, BuiltInSynthOptions options = {});
    ~ModuleSynth() override;
    ModuleSynth(const ModuleSynth&) = delete;
    ModuleSynth& operator=(const ModuleSynth&) = delete;

    // With the options given at construction.
    bool start() override;
    bool start(BuiltInSynthOptions options) override;
    void stop() override;
    bool isRunning() const override;
    const std::string& failureText() const override;
    Result send(std::span<const std::uint8_t> bytes) override;

private:
    bool load();

    std::filesystem::path module_; // empty: found beside the program or installed
    BuiltInSynthOptions options_;
    std::unique_ptr<StartableSynth> synth_;
    std::string failureText_;
};

} // namespace trimbelo::audio
