#include "MidiPorts.h"

#include "BuiltInAudition.h"
#include "MidiMessages.h"
#include "VirtualTrimbelo.h"

#include "common/Texts.h"

namespace trimbelo::midi {

namespace {

constexpr std::uint8_t kSysExStatus = 0xF0;
constexpr char kCommsInPort[] = "comms in";
constexpr char kCommsOutPort[] = "comms out";
constexpr char kAuditionPort[] = "audition";

} // namespace

MidiPorts::MidiPorts(SettingsStore& settings, Prompter& prompter, Options options)
    : settings_(settings), prompter_(prompter), options_(std::move(options)),
      stored_(DeviceSettings::load(settings)), synth_(options_.auditionSynth) {}

MidiPorts::~MidiPorts() {
    closeAllPorts();
    // The box's thread and the input's call onMidiInput: they end before the members it
    // uses go.
    virtualBox_.reset();
    commsIn_.reset();
}

Result MidiPorts::initPorts() {
    std::optional<MidiApi> asked = options_.api;
    if (!asked) {
        asked = parseApi(stored_.midiApi);
    }
    api_ = chooseApi(asked);
    commsIn_ = std::make_unique<MidiInputPort>(api_, options_.clientName);
    commsOut_ = std::make_unique<MidiOutputPort>(api_, options_.clientName);
    audition_ = std::make_unique<MidiOutputPort>(api_, options_.clientName);
    lists_ = DeviceLists::of(commsIn_->portNames(), commsOut_->portNames());
    return Result::Success;
}

Result MidiPorts::buildDeviceMenus() {
    if (commsIn_ && commsOut_) {
        lists_ = DeviceLists::of(commsIn_->portNames(), commsOut_->portNames());
    }
    stored_ = DeviceSettings::load(settings_);
    chosen_ = resolveStoredDevices(lists_, stored_);
    if (synth_ != nullptr) {
        chosen_.audition = resolveBuiltInAudition(stored_, chosen_.audition);
        // A first start sounds at once where it can; openAudition keeps the running synth.
        if (!DeviceSettings::hasStoredAuditionDevice(settings_) && synth_->start()) {
            chosen_.audition = kBuiltInSynthDevice;
        }
    }
    if (lists_.realInputs == 0 || lists_.realOutputs == 0) {
        return Result::NoMidiDevice;
    }
    return Result::Success;
}

Result MidiPorts::openInput() {
    closeInput();
    if (lists_.isVirtualInput(chosen_.input)) {
        virtualInOpen_ = virtualBox() != nullptr;
        return virtualInOpen_ ? Result::Success : Result::Failed;
    }
    if (!commsIn_ || !lists_.isRealInput(chosen_.input)) {
        return Result::Failed;
    }
    const bool opened = commsIn_->open(
        lists_.inputName(chosen_.input),
        [this](std::span<const std::uint8_t> m) { onMidiInput(m); },
        IgnoreTypes{.sysEx = false, .timing = true, .sensing = true}, kCommsInPort);
    return opened ? Result::Success : Result::Failed;
}

Result MidiPorts::openOutput() {
    closeOutput();
    if (lists_.isVirtualOutput(chosen_.output)) {
        virtualOutOpen_ = virtualBox() != nullptr;
        return virtualOutOpen_ ? Result::Success : Result::Failed;
    }
    if (!commsOut_ || !lists_.isRealOutput(chosen_.output)) {
        return Result::Failed;
    }
    return commsOut_->open(lists_.outputName(chosen_.output), kCommsOutPort) ? Result::Success
                                                                             : Result::Failed;
}

DeviceMenus MidiPorts::menus() const {
    DeviceMenus menus = deviceMenus(lists_, chosen_);
    if (synth_ != nullptr) {
        addBuiltInSynthEntry(menus, chosen_);
    }
    return menus;
}

Result MidiPorts::openAudition() {
    if (builtInChosen() && synth_ != nullptr) {
        closeAuditionPort();
        return synth_->start() ? Result::Success : Result::Failed;
    }
    closeAudition();
    if (chosen_.audition == kNoAuditionDevice) {
        return Result::Success;
    }
    if (audition_ && lists_.isRealOutput(chosen_.audition) &&
        audition_->open(lists_.auditionName(chosen_.audition), kAuditionPort)) {
        return Result::Success;
    }
    if (options_.debugInfo) {
        const std::string why = audition_ ? audition_->lastError() : std::string();
        Message m;
        m.text = why.empty() ? std::string(texts::kUnableToOpenAudition) : why;
        m.caption = texts::kErrorCaption;
        m.icon = MessageIcon::Information;
        prompter_.show(m);
    }
    return Result::Failed;
}

void MidiPorts::reportOpenFailure(std::string_view text, std::string_view caption) {
    Message m;
    m.text = text;
    m.caption = caption;
    m.icon = MessageIcon::Error;
    m.onTop = true;
    prompter_.show(m);
}

void MidiPorts::reportAuditionFailure(std::string_view caption) {
    if (builtInChosen() && synth_ != nullptr) {
        reportOpenFailure(synth_->failureText(), caption);
    } else {
        reportOpenFailure(texts::kUnableToOpenAudition, caption);
    }
}

void MidiPorts::openAllPorts() {
    if (isFailure(openInput())) {
        reportOpenFailure(texts::kUnableToOpenInput, texts::kAppTitle);
    }
    if (isFailure(openOutput())) {
        reportOpenFailure(texts::kUnableToOpenOutput, texts::kAppTitle);
    }
    if (isFailure(openAudition())) {
        reportAuditionFailure(texts::kAppTitle);
    }
}

Result MidiPorts::closeInput() {
    virtualInOpen_ = false;
    if (commsIn_) {
        commsIn_->close();
    }
    return Result::Success;
}

Result MidiPorts::closeOutput() {
    virtualOutOpen_ = false;
    if (commsOut_) {
        commsOut_->close();
    }
    return Result::Success;
}

void MidiPorts::closeAuditionPort() {
    if (audition_ && audition_->isOpen()) {
        audition_->send(deviceResetMessages());
        audition_->close();
    }
}

Result MidiPorts::closeAudition() {
    closeAuditionPort();
    if (synth_ != nullptr) {
        synth_->stop(); // its notes end with it
    }
    return Result::Success;
}

Result MidiPorts::closeAllPorts() {
    closeAudition();
    closeOutput();
    closeInput();
    return Result::Success;
}

bool MidiPorts::inputOpen() const {
    return virtualInOpen_ || (commsIn_ && commsIn_->isOpen());
}

bool MidiPorts::outputOpen() const {
    return virtualOutOpen_ || (commsOut_ && commsOut_->isOpen());
}

bool MidiPorts::auditionOpen() const {
    if (builtInChosen()) {
        return synth_ != nullptr && synth_->isRunning();
    }
    return audition_ && audition_->isOpen();
}

Result MidiPorts::selectInputDevice(std::uint32_t index) {
    closeInput();
    chosen_.input = index;
    if (isFailure(openInput())) {
        reportOpenFailure(texts::kUnableToOpenInput, texts::kAppTitle);
    }
    return Result::Success;
}

Result MidiPorts::selectOutputDevice(std::uint32_t index) {
    // The built-in synthesiser shares no port with the box.
    if (index == chosen_.audition && !builtInChosen()) {
        showError(prompter_, std::string(texts::kSameAsAuditionDevice), "");
        return Result::Failed;
    }
    closeOutput();
    chosen_.output = index;
    if (isFailure(openOutput())) {
        reportOpenFailure(texts::kUnableToOpenOutput, "");
    }
    return Result::Success;
}

Result MidiPorts::selectAuditionDevice(std::uint32_t value) {
    if (value == kBuiltInSynthDevice && synth_ != nullptr) {
        // Started before the previous device closes, so that a failure leaves it playing.
        if (builtInChosen()) {
            synth_->stop();
        }
        if (!synth_->start()) {
            reportOpenFailure(synth_->failureText(), "");
            return Result::Failed;
        }
        closeAuditionPort();
        chosen_.audition = value;
        return Result::Success;
    }
    if (value == chosen_.output) {
        showError(prompter_, std::string(texts::kSameAsOutputDevice), "");
        return Result::Failed;
    }
    closeAudition();
    chosen_.audition = value;
    if (isFailure(openAudition())) {
        reportOpenFailure(texts::kUnableToOpenAudition, "");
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
    virtualBox_.reset();
    return Result::Success;
}

Result MidiPorts::sendSysEx(std::span<const std::uint8_t> bytes) {
    if (virtualOutOpen_) {
        if (bytes.data() == nullptr) {
            return Result::SendNoData;
        }
        if (bytes.empty()) {
            return Result::SendZeroLength;
        }
        return virtualBox_->box().send(bytes);
    }
    if (!commsOut_) {
        return Result::SendDeviceNotOpen;
    }
    return commsOut_->send(bytes);
}

Result MidiPorts::sendAudition(std::span<const std::uint8_t> bytes) {
    if (builtInChosen()) {
        return synth_ != nullptr ? synth_->send(bytes) : Result::SendDeviceNotOpen;
    }
    if (!audition_) {
        return Result::SendDeviceNotOpen;
    }
    return audition_->send(bytes);
}

void MidiPorts::setReceiveCallback(ReceiveCallback callback) {
    // The callback runs under this lock, so once it is taken no old call is running.
    const std::lock_guard lock(receiverMutex_);
    receiver_ = std::move(callback);
}

void MidiPorts::flushReceived() {
    if (virtualBox_ && virtualInOpen_) {
        virtualBox_->box().flushReceived();
    }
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

VirtualTrimbelo* MidiPorts::virtualBox() {
    if (!virtualBox_) {
        auto opened = VirtualTrimbelo::open(options_.virtualCardPath);
        if (auto* why = std::get_if<std::string>(&opened)) {
            virtualBoxError_ = *why;
            return nullptr;
        }
        virtualBox_ = std::move(std::get<std::unique_ptr<VirtualTrimbelo>>(opened));
        virtualBox_->box().setReceiveCallback([this](std::span<const std::uint8_t> reply) {
            if (virtualInOpen_) {
                onMidiInput(reply);
            }
        });
    }
    return virtualBox_.get();
}

std::string MidiPorts::inputError() const {
    if (lists_.isVirtualInput(chosen_.input)) {
        return virtualBoxError_;
    }
    return commsIn_ ? commsIn_->lastError() : "";
}

std::string MidiPorts::outputError() const {
    if (lists_.isVirtualOutput(chosen_.output)) {
        return virtualBoxError_;
    }
    return commsOut_ ? commsOut_->lastError() : "";
}

} // namespace trimbelo::midi
