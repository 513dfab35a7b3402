#include "ModuleSynth.h"

#include "SharedModule.h"
#include "SynthModuleEntry.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <utility>

namespace trimbelo::audio {

ModuleSynth::ModuleSynth(BuiltInSynthOptions options) : options_(std::move(options)) {}

ModuleSynth::ModuleSynth(std::filesystem::path module, BuiltInSynthOptions options)
    : module_(std::move(module)), options_(std::move(options)) {}

ModuleSynth::~ModuleSynth() = default;

bool ModuleSynth::load() {
    if (synth_) {
        return true;
    }
    std::string why;
    const SharedModule module = module_.empty() ? SharedModule::find(kSynthModuleName, why)
                                                : SharedModule::load(module_, why);
    if (module) {
        if (const auto entry = module.function<SynthEntry>(kSynthEntryName)) {
            synth_.reset(entry());
            failureText_.clear();
            return true;
        }
        why = module.path().string() + " is no synthesiser module";
    }
    failureText_ = formatText(texts::kBuiltInSynthCannotStart, why);
    return false;
}

bool ModuleSynth::start() {
    return start(options_);
}

bool ModuleSynth::start(BuiltInSynthOptions options) {
    return load() && synth_->start(std::move(options));
}

void ModuleSynth::stop() {
    if (synth_) {
        synth_->stop();
    }
}

bool ModuleSynth::isRunning() const {
    return synth_ && synth_->isRunning();
}

const std::string& ModuleSynth::failureText() const {
    return synth_ ? synth_->failureText() : failureText_;
}

Result ModuleSynth::send(std::span<const std::uint8_t> bytes) {
    return synth_ ? synth_->send(bytes) : Result::SendDeviceNotOpen;
}

} // namespace trimbelo::audio
