#include "BoxSession.h"

#include "BoxSearch.h"

#include "CardFileAccess.h"
#include "DataFolders.h"
#include "VirtualTrimbelo.h"
#if TRIMBELO_HAVE_MIDI_PORTS
#include "MidiPorts.h"
#include "PortsBoxAccess.h"
#include "SettingsQt.h"
#endif
#include "common/Format.h"
#include "common/Texts.h"
#include "device/FindDialogue.h"
#include "settings/SettingNames.h"

#include <optional>
#include <ostream>

namespace trimbelo::cli {

#if TRIMBELO_HAVE_MIDI_PORTS
namespace {

constexpr const char* kVirtualCardFileName = "virtual-card.bin";

// Blent stores a choice only when it has run; without one there is no stored device.
bool hasStored(const SettingsStore& store, std::string_view index, std::string_view name) {
    // Either key is enough, so a choice stored by index alone or by name alone still counts.
    return store.readNumber(index).has_value() || store.readString(name).has_value();
}

// The device a command line names, or the one Blent stored (resolved by its name, a missing
// one being none); nothing when neither gives one. The virtual device is only had when it
// was asked for by its name: a stored index alone never reaches it.
std::optional<std::uint32_t> chooseDevice(const std::optional<std::string>& given,
                                          const std::vector<std::string>& names, bool stored,
                                          std::uint32_t resolved, std::string_view storedName,
                                          std::string_view noMatch, std::ostream& err) {
    if (given) {
        if (const auto index = midi::matchDevice(names, *given)) {
            return static_cast<std::uint32_t>(*index);
        }
        err << formatText(noMatch, *given) << '\n';
        return std::nullopt;
    }
    const bool listed = resolved < names.size();
    const bool virtualBox = listed && names[resolved] == trimbelo::texts::kVirtualTrimbelo;
    if (!stored || !listed || (virtualBox && storedName != trimbelo::texts::kVirtualTrimbelo)) {
        err << trimbelo::texts::kNoMidiDevice << '\n';
        return std::nullopt;
    }
    return resolved;
}

} // namespace

midi::MidiPorts::Options midiPortOptions(const GlobalOptions& options) {
    midi::MidiPorts::Options portOptions;
    portOptions.clientName = kMidiClientName;
    if (options.midiApi) {
        portOptions.api = midi::parseApi(*options.midiApi);
    }
    portOptions.virtualCardPath = (userDataFolder() / kVirtualCardFileName).string();
    return portOptions;
}
#endif

std::unique_ptr<BoxSession> BoxSession::open(const GlobalOptions& given, Prompter& prompter,
                                             std::ostream& err) {
    GlobalOptions options = given;
    if (options.findBox) {
        // The one box that answers, by the names of its ports, as --in and --out.
        const FindResult found = searchForBoxes(options, prompter, err, false);
        if (found.boxes.empty()) {
            err << noBoxText(found, false) << '\n';
            return nullptr;
        }
        if (found.boxes.size() > 1) {
            err << trimbelo::texts::kSeveralBoxesAnswered << '\n';
            return nullptr;
        }
        options.inDevice = found.boxes.front().input;
        options.outDevice = found.boxes.front().output;
    }
    std::unique_ptr<BoxSession> session(new BoxSession());
    Transport* transport = nullptr;

    if (options.virtualBox) {
        auto opened = midi::VirtualTrimbelo::open(*options.virtualBox);
        if (const auto* why = std::get_if<std::string>(&opened)) {
            err << *why << '\n';
            return nullptr;
        }
        session->virtualBox_ = std::move(std::get<std::unique_ptr<midi::VirtualTrimbelo>>(opened));
        transport = &session->virtualBox_->box();
        session->access_ =
            std::make_unique<midi::CardFileAccess>(*options.virtualBox, session->virtualBox_.get());
    } else {
#if !TRIMBELO_HAVE_MIDI_PORTS
        err << texts::kNoMidiPortsBuilt << '\n';
        return nullptr;
#else
        session->settings_ = std::make_unique<QtSettingsStore>();
        const SettingsStore& store = *session->settings_;
        session->ports_ = std::make_unique<midi::MidiPorts>(*session->settings_, prompter,
                                                            midiPortOptions(options));
        midi::MidiPorts& ports = *session->ports_;
        ports.initPorts();
        // A whole port name (given, or the one Blent stored) needs no listing; a name that
        // is not one is matched against the lists as ever.
        const auto named = [&](const std::optional<std::string>& option, std::string_view name) {
            return option ? option : store.readString(name);
        };
        const auto inName = named(options.inDevice, settings::kInDeviceName);
        const auto outName = named(options.outDevice, settings::kOutDeviceName);
        if (!inName || !outName || !ports.chooseCommsByName(*inName, *outName)) {
            ports.buildDeviceMenus(); // the stored choice, resolved by name first
            const midi::DeviceLists& lists = ports.devices();
            const auto in = chooseDevice(
                options.inDevice, lists.inputs,
                hasStored(store, settings::kInDevice, settings::kInDeviceName),
                ports.chosen().input, store.readString(settings::kInDeviceName).value_or(""),
                trimbelo::texts::kNoSuchInputDevice, err);
            if (!in) {
                return nullptr;
            }
            const auto out = chooseDevice(
                options.outDevice, lists.outputs,
                hasStored(store, settings::kOutDevice, settings::kOutDeviceName),
                ports.chosen().output, store.readString(settings::kOutDeviceName).value_or(""),
                trimbelo::texts::kNoSuchOutputDevice, err);
            if (!out) {
                return nullptr;
            }
            ports.chooseDevices({*in, *out, kNoAuditionDevice});
        }
        if (isFailure(ports.openInput())) {
            err << texts::kUnableToOpenInput << '\n';
            return nullptr;
        }
        if (isFailure(ports.openOutput())) {
            err << texts::kUnableToOpenOutput << '\n';
            return nullptr;
        }
        transport = &ports;
        session->access_ = std::make_unique<midi::PortsBoxAccess>(ports);
#endif
    }
    if (options.trace) {
        session->trace_ = std::make_unique<TraceStream>(err, session->clock_);
        session->tracedTransport_ =
            std::make_unique<MonitoredTransport>(*transport, *session->trace_);
        transport = session->tracedTransport_.get();
    }
    session->connection_ = std::make_unique<BoxConnection>(*transport, session->clock_);
    return session;
}

// Defined here because the header only forward-declares VirtualTrimbelo, and unique_ptr needs the
// complete type to delete it.
BoxSession::~BoxSession() = default;

void BoxSession::close() {
    connection_.reset();
#if TRIMBELO_HAVE_MIDI_PORTS
    if (ports_) {
        ports_->closeAllPorts();
    }
#endif
}

} // namespace trimbelo::cli
