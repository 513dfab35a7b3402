#include "MidiPorts.h"

#include "BuiltInAudition.h"

#include <algorithm>
#include <utility>

namespace trimbelo::midi {

namespace {
// In the MIDI standard this status byte begins a System Exclusive message.
constexpr std::uint8_t kSysExStatus = 0xF0;
} // namespace

// The virtual box is handed a callback that captures this, so the object must stay at one address.
// synthAudition_ stays null when no synthesiser was given, and other methods test it to know
// whether there is one to offer.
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
    // The watcher goes first, because its callback uses the lock, the names and portsChanged_.
    // After shutdownPorts this runs a second time and finds nothing left to do.
    stopWatching();
    closeAllPorts();
    // The box's thread and the input's call onMidiInput: they end before the members it
    // uses go.
    virtualBox_.release();
    // On JACK the client is shared with portOutput_ and lives until that goes as well, which is
    // still before receiver_ and its mutex by the order of declaration.
    portInput_.reset();
}

Result MidiPorts::initPorts() {
    std::optional<MidiApi> asked = options_.api;
    if (!asked) {
        asked = parseApi(stored_.midiApi);
    }
    // An API from the options wins over the stored one; chooseApi settles what is used when
    // neither names one. Nothing is listed yet, so lists_ stays as it was.
    api_ = chooseApi(asked);
    makePorts();
    return Result::Success;
}

void MidiPorts::abandonPorts() {
    // The ports' clients died with the server: closing or destroying them makes libjack
    // touch what it has already freed (RtMidi's close crashes in jack_port_unregister).
    // They are left as they are, a few hundred bytes each time the server goes.
    static_cast<void>(portInput_.release());
    // release() drops ownership without running a destructor, so the references that both comms
    // ports hold on the shared JackComms are never given back and it is not destroyed either.
    static_cast<void>(portOutput_.release());
    static_cast<void>(portAudition_.release());
    // With the pointers null both connected names become empty, so the watcher no longer looks for
    // them. From here on each use of the ports has to allow for null until makePorts runs again.
    noteConnected();
}

void MidiPorts::stopWatching() {
    // Destroyed before the flag is read, so that no later snapshot can set it once the decision
    // below is made.
    watcher_.reset();
    // A server that went and has not been followed yet took the ports' clients with it.
    bool serverWent = false;
    {
        const std::lock_guard lock(watchMutex_);
        serverWent = systemChanged_;
    }
    if (serverWent) {
        abandonPorts();
    }
}

// Old ports go before new ones are made under the same client name. Callers whose server has died
// must call abandonPorts first, because the resets here run the destructors.
void MidiPorts::makePorts() {
    portAudition_.reset();
    portOutput_.reset();
    portInput_.reset();
    CommsReceiver receiver = [this](std::span<const std::uint8_t> m) { onMidiInput(m); };
    // On JACK both comms ports are one client, which also lists the ports.
    std::shared_ptr<JackComms> jack;
    if (api_ == MidiApi::Jack) {
        jack = std::make_shared<JackComms>(options_.clientName, receiver);
    }
    portInput_ = std::make_unique<PortCommsInput>(api_, options_.clientName, receiver, jack);
    portOutput_ = std::make_unique<PortCommsOutput>(api_, options_.clientName, jack);
    portAudition_ = std::make_unique<PortAudition>(api_, options_.clientName);
}

// Needs both comms ports to exist; callers test for that or have just called makePorts.
void MidiPorts::listPorts() {
    lists_ = DeviceLists::of(portInput_->portNames(), portOutput_->portNames());
}

// hasPort answers false on systems other than JACK, so this returns false there and leaves lists_
// and chosen_ untouched.
bool MidiPorts::chooseCommsByName(const std::string& input, const std::string& output) {
    if (!portInput_ || !portOutput_ || !portInput_->hasPort(input) ||
        !portOutput_->hasPort(output)) {
        return false;
    }
    // Each list now holds one port, so index 0 is the wanted device on both sides. The lists must
    // be set before chooseDevices, which takes the names from them.
    lists_ = DeviceLists::of({input}, {output});
    chooseDevices({0, 0, kNoAuditionDevice});
    return true;
}

Result MidiPorts::buildDeviceMenus() {
    if (portInput_ && portOutput_) {
        listPorts();
    }
    stored_ = DeviceSettings::load(settings_);
    // The stored choice is resolved against the new lists, so listPorts has to come first. If the
    // ports are null, the previous lists are used.
    chosen_ = resolveStoredDevices(lists_, stored_);
    if (synthAudition_) {
        chosen_.audition = resolveBuiltInAudition(stored_, chosen_.audition);
        // A first start sounds at once where it can; openAudition keeps the running synth.
        if (!DeviceSettings::hasStoredAuditionDevice(settings_) && synthAudition_->open({})) {
            chosen_.audition = kBuiltInSynthDevice;
        }
    }
    // A device that was missing when the program last ended is still looked for.
    names_ = {stored_.inDeviceName, stored_.outDeviceName, stored_.auditionDeviceName};
    // Runs after the stored names are in place: a listed device overwrites its name, and a missing
    // one keeps the stored name for followDevices to look for.
    rememberNames();
    if (lists_.realInputs == 0 || lists_.realOutputs == 0) {
        return Result::NoMidiDevice;
    }
    return Result::Success;
}

// Null means that the index is neither a virtual nor a real input, or that the ports were
// abandoned and not yet made again. openInput turns it into Failed.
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
    // std::as_const selects the const overload; without it this function would call itself.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<AuditionOutput*>(std::as_const(*this).auditionEndpoint(value));
}

const AuditionOutput* MidiPorts::auditionEndpoint(std::uint32_t value) const {
    switch (choice_.auditionKind(value)) {
    case AuditionKind::None:
        // A real object rather than null, so that opening "(none)" succeeds, while null still
        // means there is nothing to open.
        return &noAudition_;
    case AuditionKind::BuiltInSynth:
        return synthAudition_.get();
    case AuditionKind::Port:
        break;
    }
    return portAudition_.get();
}

Result MidiPorts::openInput() {
    // Closes the box and the port alike, so changing from one to the other never leaves both
    // feeding onMidiInput.
    closeInput();
    CommsInput* in = inputEndpoint();
    const bool opened = in != nullptr && in->open(lists_.inputName(chosen_.input));
    noteConnected();
    return opened ? Result::Success : Result::Failed;
}

Result MidiPorts::openOutput() {
    closeOutput();
    CommsOutput* out = outputEndpoint();
    const bool opened = out != nullptr && out->open(lists_.outputName(chosen_.output));
    noteConnected();
    return opened ? Result::Success : Result::Failed;
}

// Copies the open ports' names under the lock, so the watcher's thread need not read lists_ or
// chosen_, which are not locked. A role served by the virtual box gets an empty name, since no
// port of the system can take it away. Call it after each opening or closing of a comms port.
void MidiPorts::noteConnected() {
    const std::lock_guard lock(watchMutex_);
    connectedIn_ = portInput_ && portInput_->isOpen() ? lists_.inputName(chosen_.input) : "";
    connectedOut_ = portOutput_ && portOutput_->isOpen() ? lists_.outputName(chosen_.output) : "";
    commsLost_ = false;
}

void MidiPorts::watchPorts(std::function<void()> changed) {
    // The old watcher ends before its callback is replaced. The lock is not held here, because its
    // thread may be waiting for it in onPortsChanged.
    watcher_.reset();
    // Read before the move below, after which the state of changed is unspecified.
    const bool stop = !changed;
    {
        const std::lock_guard lock(watchMutex_);
        portsChanged_ = std::move(changed);
    }
    if (stop) {
        return;
    }
    watcher_ = PortWatcher::create(api_, [this](const PortSnapshot& s) { onPortsChanged(s); });
}

void MidiPorts::onPortsChanged(const PortSnapshot& snapshot) {
    std::function<void()> changed;
    {
        const std::lock_guard lock(watchMutex_);
        // Kept set until followDevices takes it: if the server goes and returns in two snapshots,
        // the second must not hide that the ports' clients died. systemPresent_, in contrast,
        // holds just the latest state.
        systemChanged_ = systemChanged_ || snapshot.systemChanged;
        systemPresent_ = snapshot.systemPresent;
        // An empty name is never gone. With a port "A" connected, it is gone when the snapshot
        // lacks "A", or when the system is away, whatever the snapshot lists.
        const auto gone = [&](const std::string& name) {
            return !name.empty() && (!snapshot.systemPresent || !snapshot.holds(name));
        };
        if (gone(connectedIn_) || gone(connectedOut_)) {
            commsLost_ = true;
        }
        // Copied under the lock and called after it is released, because the callback may lead to
        // methods that take watchMutex_, which is not recursive.
        changed = portsChanged_;
    }
    if (changed) {
        changed();
    }
}

std::vector<std::string> MidiPorts::missingDevices() const {
    return missingNames(chosen_, names_);
}

// commsLost_ covers the time between a port's going and followDevices marking it kMissingDevice.
// It is atomic because this reads it without the lock.
bool MidiPorts::commsMissing() const {
    return commsLost_ || chosen_.input == kMissingDevice || chosen_.output == kMissingDevice;
}

void MidiPorts::rememberNames() {
    midi::rememberNames(names_, lists_, chosen_);
}

void MidiPorts::chooseDevices(const ChosenDevices& devices) {
    chosen_ = devices;
    rememberNames();
}

Result MidiPorts::openRole(DeviceRole role) {
    switch (role) {
    case DeviceRole::Input:
        return openInput();
    case DeviceRole::Output:
        return openOutput();
    case DeviceRole::Audition:
        break;
    }
    return openAudition();
}

void MidiPorts::closeRole(DeviceRole role) {
    switch (role) {
    case DeviceRole::Input:
        closeInput();
        break;
    case DeviceRole::Output:
        closeOutput();
        break;
    case DeviceRole::Audition:
        if (portAudition_) {
            // Only the port can go with the MIDI system; the synthesiser is left running.
            portAudition_->close();
        }
        break;
    }
}

std::vector<RoleChange> MidiPorts::followDevices() {
    bool systemChanged = false;
    bool systemPresent = true;
    {
        const std::lock_guard lock(watchMutex_);
        // Takes and clears the flag in one locked step, so a change arriving afterwards is kept
        // for the next call.
        std::swap(systemChanged, systemChanged_);
        systemPresent = systemPresent_;
    }
    // Which ports were open, to open again when the system came back between two looks.
    const bool inputWasOpen = portInput_ && portInput_->isOpen();
    const bool outputWasOpen = portOutput_ && portOutput_->isOpen();
    const bool auditionWasOpen = portAudition_ && portAudition_->isOpen();
    if (systemChanged) {
        abandonPorts();
    }
    // Null either because they were abandoned just now or because an earlier call found the system
    // away; the call after its return makes them here.
    if (!portInput_ || !portOutput_) {
        // A server on its way out may still answer a probe (the probe has been forgotten),
        // so while the watcher says it is away nothing is asked of it.
        if (systemPresent) {
            makePorts();
            listPorts();
        } else {
            lists_ = DeviceLists::of({}, {});
        }
    } else {
        listPorts();
    }
    // Must follow the new listing: indexes in chosen_ refer to the old lists, and the names carry
    // each device to its new place.
    FollowedDevices followed = midi::followDevices(lists_, chosen_, names_);
    chosen_ = followed.chosen;
    names_ = followed.names;
    const auto changed = [&](DeviceRole role) {
        return std::any_of(followed.changes.begin(), followed.changes.end(),
                           [role](const RoleChange& c) { return c.role == role; });
    };
    for (RoleChange& change : followed.changes) {
        if (change.change == DeviceChange::Gone) {
            closeRole(change.role);
        } else {
            // change is a reference, so the result of opening reaches the caller in the returned
            // list.
            change.opened = openRole(change.role) == Result::Success;
        }
    }
    // A server that went and came back between two calls can list the same devices, which then
    // count as unchanged although their port objects are new and closed. For example, an input
    // open before and absent from the changes is opened here; one in the changes was handled above
    // and is not opened twice.
    if (systemChanged) {
        const std::pair<DeviceRole, bool> wereOpen[] = {{DeviceRole::Input, inputWasOpen},
                                                        {DeviceRole::Output, outputWasOpen},
                                                        {DeviceRole::Audition, auditionWasOpen}};
        for (const auto& [role, wasOpen] : wereOpen) {
            if (wasOpen && !changed(role)) {
                openRole(role);
            }
        }
    }
    // Covers a pass that opened and closed no comms port: the names are taken from the new lists
    // and commsLost_ is cleared.
    noteConnected();
    return followed.changes;
}

DeviceMenus MidiPorts::menus() const {
    DeviceMenus menus = deviceMenus(lists_, chosen_);
    addMissingEntries(menus, chosen_, names_);
    if (synthAudition_) {
        addBuiltInSynthEntry(menus, chosen_);
    }
    return menus;
}

// Passing null, or the "(none)" endpoint, closes both the port and the synthesiser. The casts give
// the two list elements one common type, which the loop needs.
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
    // The other output is closed before the attempt, so a failure here leaves nothing sounding;
    // selectAuditionDevice avoids that for the synthesiser by opening first.
    closeAuditionsBut(output);
    if (output != nullptr && output->open(lists_.auditionName(chosen_.audition))) {
        return Result::Success;
    }
    // Also true when there is no port object and output is null; the reason is then empty.
    if (options_.debugInfo && output == portAudition_.get()) {
        report(DeviceChoice::systemReason(output != nullptr ? output->lastError() : ""));
    }
    return Result::Failed;
}

std::string MidiPorts::auditionFailure() const {
    return synthAudition_ ? synthAudition_->lastError() : std::string();
}

void MidiPorts::openAllPorts() {
    // A missing device is shown as such in the menus and opens when it comes back.
    if (isFailure(openInput()) && chosen_.input != kMissingDevice) {
        report(choice_.openFailure(DeviceRole::Input, chosen_.input, true));
    }
    if (isFailure(openOutput()) && chosen_.output != kMissingDevice) {
        report(choice_.openFailure(DeviceRole::Output, chosen_.output, true));
    }
    if (isFailure(openAudition()) && chosen_.audition != kMissingDevice) {
        report(
            choice_.openFailure(DeviceRole::Audition, chosen_.audition, true, auditionFailure()));
    }
}

// Closes both possible sources whatever chosen_ says, so it works equally before and after the
// index changes.
Result MidiPorts::closeInput() {
    virtualBox_.input().close();
    if (portInput_) {
        portInput_->close();
    }
    noteConnected();
    return Result::Success;
}

Result MidiPorts::closeOutput() {
    virtualBox_.output().close();
    if (portOutput_) {
        portOutput_->close();
    }
    noteConnected();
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

// False for "(none)", even though openAudition succeeds for it.
bool MidiPorts::auditionOpen() const {
    const AuditionOutput* output = auditionEndpoint(chosen_.audition);
    return output != nullptr && output->isOpen();
}

// Success says that the choice was taken, not that the device opened; inputOpen tells that.
Result MidiPorts::selectInputDevice(std::uint32_t index) {
    closeInput();
    chosen_.input = index;
    rememberNames();
    if (isFailure(openInput())) {
        report(choice_.openFailure(DeviceRole::Input, index, false));
    }
    return Result::Success;
}

Result MidiPorts::selectOutputDevice(std::uint32_t index) {
    // Asked before anything closes, so a refused choice leaves the current output open and chosen.
    if (const auto refused = choice_.refusal(DeviceRole::Output, index, chosen_)) {
        report(*refused);
        return Result::Failed;
    }
    closeOutput();
    chosen_.output = index;
    rememberNames();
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
        rememberNames();
        return Result::Success;
    }
    // Closes the synthesiser too, in case it was the device chosen until now.
    closeAudition();
    chosen_.audition = value;
    rememberNames();
    if (isFailure(openAudition())) {
        report(choice_.openFailure(DeviceRole::Audition, value, false, auditionFailure()));
    }
    return Result::Success;
}

Result MidiPorts::shutdownPorts() {
    stopWatching();
    storeChosenDevices(lists_, chosen_, stored_);
    // A missing device is stored under its own name, to be looked for at the next start.
    if (chosen_.input == kMissingDevice) {
        stored_.inDeviceName = names_.input;
    }
    if (chosen_.output == kMissingDevice) {
        stored_.outDeviceName = names_.output;
    }
    if (chosen_.audition == kMissingDevice) {
        stored_.auditionDeviceName = names_.audition;
    }
    storeBuiltInAudition(chosen_, stored_);
    // Only an API asked for in the options is written; one that chooseApi found by itself leaves
    // the stored value as it was.
    if (options_.api) {
        stored_.midiApi = apiName(*options_.api);
    }
    stored_.save(settings_);
    // By now the ports may be null, if stopWatching found that the server had gone; the close
    // methods allow for that.
    closeAllPorts();
    virtualBox_.release();
    return Result::Success;
}

Result MidiPorts::sendSysEx(std::span<const std::uint8_t> bytes) {
    // A lost input is enough to refuse, even with the output open, since the reply could not
    // arrive.
    if (commsMissing()) {
        return Result::SendDeviceNotOpen;
    }
    CommsOutput* out = outputEndpoint();
    return out != nullptr ? out->send(bytes) : Result::SendDeviceNotOpen;
}

Result MidiPorts::sendAudition(std::span<const std::uint8_t> bytes) {
    AuditionOutput* output = auditionEndpoint(chosen_.audition);
    return output != nullptr ? output->send(bytes) : Result::SendDeviceNotOpen;
}

bool MidiPorts::stage(std::span<const std::uint8_t> request, ExpectedReply after) {
    CommsOutput* out = commsMissing() ? nullptr : outputEndpoint();
    if (out == nullptr || !out->stage(request, after)) {
        return false;
    }
    stagedOn_.store(out);
    return true;
}

bool MidiPorts::withdrawStaged() {
    CommsOutput* out = stagedOn_.exchange(nullptr);
    return out != nullptr && out->withdrawStaged();
}

// Must not be called from inside the receiver itself: that thread already holds receiverMutex_,
// which is not recursive.
void MidiPorts::setReceiveCallback(ReceiveCallback callback) {
    // The callback runs under this lock, so once it is taken no old call is running.
    const std::lock_guard lock(receiverMutex_);
    receiver_ = std::move(callback);
}

void MidiPorts::flushReceived() {
    // A port's own flushReceived is empty, so only the box needs the call.
    virtualBox_.input().flushReceived();
}

void MidiPorts::onMidiInput(std::span<const std::uint8_t> message) {
    // Emptiness is tested first because front() needs an element. A message starting F0 goes on; a
    // note such as 90 3C 40 is dropped.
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
