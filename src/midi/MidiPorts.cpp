#include "MidiPorts.h"

#include "BuiltInAudition.h"

#include <utility>

namespace trimbelo::midi {

namespace {
constexpr std::uint8_t kSysExStatus = 0xF0;
} // namespace

MidiPorts::MidiPorts(SettingsStore& settings, Prompter& prompter, Options options)
    : settings_(settings), prompter_(prompter), options_(std::move(options)),
      choice_(options_.auditionSynth != nullptr), stored_(DeviceSettings::load(settings)),
      virtualBox_(options_.virtualCardPath,
                  [this](std::span<const std::uint8_t> m) { onMidiInput(m); }) {
    if (options_.auditionSynth != nullptr) {
        synthAudition_ = std::make_unique<SynthAudition>(*options_.auditionSynth);
    }
}

MidiPorts::~MidiPorts() {
    closeAllPorts();
    // The box's thread and the input's call onMidiInput: they end before the members it
    // uses go.
    virtualBox_.release();
    portInput_.reset();
}

Result MidiPorts::initPorts() {
    std::optional<MidiApi> asked = options_.api;
    if (!asked) {
        asked = parseApi(stored_.midiApi);
    }
    api_ = chooseApi(asked);
    portInput_ = std::make_unique<PortCommsInput>(
        api_, options_.clientName, [this](std::span<const std::uint8_t> m) { onMidiInput(m); });
    portOutput_ = std::make_unique<PortCommsOutput>(api_, options_.clientName);
    portAudition_ = std::make_unique<PortAudition>(api_, options_.clientName);
    lists_ = DeviceLists::of(portInput_->portNames(), portOutput_->portNames());
    return Result::Success;
}

Result MidiPorts::buildDeviceMenus() {
    if (portInput_ && portOutput_) {
        lists_ = DeviceLists::of(portInput_->portNames(), portOutput_->portNames());
    }
    stored_ = DeviceSettings::load(settings_);
    chosen_ = resolveStoredDevices(lists_, stored_);
    if (synthAudition_) {
        chosen_.audition = resolveBuiltInAudition(stored_, chosen_.audition);
        // A first start sounds at once where it can; openAudition keeps the running synth.
        if (!DeviceSettings::hasStoredAuditionDevice(settings_) && synthAudition_->open({})) {
            chosen_.audition = kBuiltInSynthDevice;
        }
    }
    if (lists_.realInputs == 0 || lists_.realOutputs == 0) {
        return Result::NoMidiDevice;
    }
    return Result::Success;
}

CommsInput* MidiPorts::inputEndpoint() {
    if (lists_.isVirtualInput(chosen_.input)) {
        return &virtualBox_.input();
    }
    return lists_.isRealInput(chosen_.input) ? portInput_.get() : nullptr;
}

CommsOutput* MidiPorts::outputEndpoint() {
    if (lists_.isVirtualOutput(chosen_.output)) {
        return &virtualBox_.output();
    }
    return lists_.isRealOutput(chosen_.output) ? portOutput_.get() : nullptr;
}

AuditionOutput* MidiPorts::auditionEndpoint(std::uint32_t value) {
    return const_cast<AuditionOutput*>(std::as_const(*this).auditionEndpoint(value));
}

const AuditionOutput* MidiPorts::auditionEndpoint(std::uint32_t value) const {
    switch (choice_.auditionKind(value)) {
    case AuditionKind::None:
        return &noAudition_;
    case AuditionKind::BuiltInSynth:
        return synthAudition_.get();
    case AuditionKind::Port:
        break;
    }
    return portAudition_.get();
}

Result MidiPorts::openInput() {
    closeInput();
    CommsInput* in = inputEndpoint();
    return in != nullptr && in->open(lists_.inputName(chosen_.input)) ? Result::Success
                                                                      : Result::Failed;
}

Result MidiPorts::openOutput() {
    closeOutput();
    CommsOutput* out = outputEndpoint();
    return out != nullptr && out->open(lists_.outputName(chosen_.output)) ? Result::Success
                                                                          : Result::Failed;
}

DeviceMenus MidiPorts::menus() const {
    DeviceMenus menus = deviceMenus(lists_, chosen_);
    if (synthAudition_) {
        addBuiltInSynthEntry(menus, chosen_);
    }
    return menus;
}

void MidiPorts::closeAuditionsBut(const AuditionOutput* kept) {
    for (AuditionOutput* output : {static_cast<AuditionOutput*>(portAudition_.get()),
                                   static_cast<AuditionOutput*>(synthAudition_.get())}) {
        if (output != nullptr && output != kept) {
            output->close();
        }
    }
}

Result MidiPorts::openAudition() {
    AuditionOutput* output = auditionEndpoint(chosen_.audition);
    closeAuditionsBut(output);
    if (output != nullptr && output->open(lists_.auditionName(chosen_.audition))) {
        return Result::Success;
    }
    if (options_.debugInfo && output == portAudition_.get()) {
        report(DeviceChoice::systemReason(output != nullptr ? output->lastError() : ""));
    }
    return Result::Failed;
}

std::string MidiPorts::auditionFailure() const {
    return synthAudition_ ? synthAudition_->lastError() : std::string();
}

void MidiPorts::openAllPorts() {
    if (isFailure(openInput())) {
        report(choice_.openFailure(DeviceRole::Input, chosen_.input, true));
    }
    if (isFailure(openOutput())) {
        report(choice_.openFailure(DeviceRole::Output, chosen_.output, true));
    }
    if (isFailure(openAudition())) {
        report(
            choice_.openFailure(DeviceRole::Audition, chosen_.audition, true, auditionFailure()));
    }
}

Result MidiPorts::closeInput() {
    virtualBox_.input().close();
    if (portInput_) {
        portInput_->close();
    }
    return Result::Success;
}

Result MidiPorts::closeOutput() {
    virtualBox_.output().close();
    if (portOutput_) {
        portOutput_->close();
    }
    return Result::Success;
}

Result MidiPorts::closeAudition() {
    closeAuditionsBut(nullptr);
    return Result::Success;
}

Result MidiPorts::closeAllPorts() {
    closeAudition();
    closeOutput();
    closeInput();
    return Result::Success;
}

bool MidiPorts::inputOpen() const {
    return virtualBox_.input().isOpen() || (portInput_ && portInput_->isOpen());
}

bool MidiPorts::outputOpen() const {
    return virtualBox_.output().isOpen() || (portOutput_ && portOutput_->isOpen());
}

bool MidiPorts::auditionOpen() const {
    const AuditionOutput* output = auditionEndpoint(chosen_.audition);
    return output != nullptr && output->isOpen();
}

Result MidiPorts::selectInputDevice(std::uint32_t index) {
    closeInput();
    chosen_.input = index;
    if (isFailure(openInput())) {
        report(choice_.openFailure(DeviceRole::Input, index, false));
    }
    return Result::Success;
}

Result MidiPorts::selectOutputDevice(std::uint32_t index) {
    if (const auto refused = choice_.refusal(DeviceRole::Output, index, chosen_)) {
        report(*refused);
        return Result::Failed;
    }
    closeOutput();
    chosen_.output = index;
    if (isFailure(openOutput())) {
        report(choice_.openFailure(DeviceRole::Output, index, false));
    }
    return Result::Success;
}

Result MidiPorts::selectAuditionDevice(std::uint32_t value) {
    if (const auto refused = choice_.refusal(DeviceRole::Audition, value, chosen_)) {
        report(*refused);
        return Result::Failed;
    }
    if (choice_.auditionKind(value) == AuditionKind::BuiltInSynth) {
        // Started before the previous device closes, so that a failure leaves it playing;
        // chosen again, it starts afresh (and takes up a new SoundFont).
        if (chosen_.audition == value) {
            synthAudition_->close();
        }
        if (!synthAudition_->open({})) {
            report(choice_.openFailure(DeviceRole::Audition, value, false, auditionFailure()));
            return Result::Failed;
        }
        closeAuditionsBut(synthAudition_.get());
        chosen_.audition = value;
        return Result::Success;
    }
    closeAudition();
    chosen_.audition = value;
    if (isFailure(openAudition())) {
        report(choice_.openFailure(DeviceRole::Audition, value, false, auditionFailure()));
    }
    return Result::Success;
}

Result MidiPorts::shutdownPorts() {
    storeChosenDevices(lists_, chosen_, stored_);
    storeBuiltInAudition(chosen_, stored_);
    if (options_.api) {
        stored_.midiApi = apiName(*options_.api);
    }
    stored_.save(settings_);
    closeAllPorts();
    virtualBox_.release();
    return Result::Success;
}

Result MidiPorts::sendSysEx(std::span<const std::uint8_t> bytes) {
    CommsOutput* out = outputEndpoint();
    return out != nullptr ? out->send(bytes) : Result::SendDeviceNotOpen;
}

Result MidiPorts::sendAudition(std::span<const std::uint8_t> bytes) {
    AuditionOutput* output = auditionEndpoint(chosen_.audition);
    return output != nullptr ? output->send(bytes) : Result::SendDeviceNotOpen;
}

void MidiPorts::setReceiveCallback(ReceiveCallback callback) {
    // The callback runs under this lock, so once it is taken no old call is running.
    const std::lock_guard lock(receiverMutex_);
    receiver_ = std::move(callback);
}

void MidiPorts::flushReceived() {
    virtualBox_.input().flushReceived();
}

void MidiPorts::onMidiInput(std::span<const std::uint8_t> message) {
    if (message.empty() || message.front() != kSysExStatus) {
        return; // short messages on the communications input mean nothing
    }
    const std::lock_guard lock(receiverMutex_);
    if (receiver_) {
        receiver_(message);
    }
}

std::string MidiPorts::inputError() const {
    if (lists_.isVirtualInput(chosen_.input)) {
        return virtualBox_.input().lastError();
    }
    return portInput_ ? portInput_->lastError() : "";
}

std::string MidiPorts::outputError() const {
    if (lists_.isVirtualOutput(chosen_.output)) {
        return virtualBox_.output().lastError();
    }
    return portOutput_ ? portOutput_->lastError() : "";
}

} // namespace trimbelo::midi
