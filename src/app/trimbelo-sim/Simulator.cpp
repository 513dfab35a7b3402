#include "Simulator.h"

#include "JackClientLock.h"
#include "VirtualCardFile.h"

#include "device/CardLayout.h"

#include <filesystem>
#include <iostream>

namespace trimbelo::sim {

std::variant<std::unique_ptr<Simulator>, std::string> Simulator::start(const SimOptions& options,
                                                                       std::ostream& log) {
    // The constructor is private, so make_unique cannot call it. On a failure below, the pointer
    // destroys the half-built simulator.
    std::unique_ptr<Simulator> sim(new Simulator(options, log));
    if (std::string why = sim->setUpCard(); !why.empty()) {
        return why;
    }
    if (std::string why = sim->openPorts(); !why.empty()) {
        return why;
    }
    return sim;
}

Simulator::Simulator(const SimOptions& options, std::ostream& log)
    : options_(options), api_(midi::chooseApi(options.api)), trace_(log, clock_) {}

Simulator::~Simulator() {
    // The callback sends through the output ports, so it is cleared before they go. box_ is still
    // null when setUpCard failed early.
    if (box_ != nullptr) {
        box_->setReceiveCallback({});
    }
    jackIn_.reset();
    jackOut_.reset();
    in_.reset();
    out_.reset();
}

std::size_t Simulator::cardSize() const {
    return box_->cardMemory().size();
}

std::string Simulator::setUpCard() {
    const std::size_t size = options_.cardSize.value_or(kCardSize16Kbit);
    const bool blank = options_.cardState == CardState::NotFormatted;
    auto watch = [this](VirtualBox::Direction d, std::span<const std::uint8_t> m) {
        monitor(d, m);
    };

    if (!options_.cardFile.empty()) {
        // Taken before the file is looked at or written, so two programs using the lock cannot
        // both set up the same card file.
        cardLock_ = CardLock::tryTake(cardFileLockKey(options_.cardFile));
        if (cardLock_.busy()) {
            return "the card file " + options_.cardFile + " is in use by another program";
        }
        std::error_code ec;
        const bool exists = std::filesystem::exists(options_.cardFile, ec);
        if (blank && exists) {
            return "--card-state not-formatted makes a new card; " + options_.cardFile +
                   " already holds one";
        }
        if (blank) {
            // The blank file is written first, so that open below finds a card file of the wanted
            // size.
            if (const auto why = midi::saveCardFile(options_.cardFile, Bytes(size, 0xFF))) {
                return *why;
            }
        }
        auto opened = midi::VirtualTrimbelo::open(
            options_.cardFile, options_.verbose ? watch : VirtualBox::Monitor{}, size);
        if (auto* why = std::get_if<std::string>(&opened)) {
            return *why;
        }
        fileBox_ = std::move(std::get<std::unique_ptr<midi::VirtualTrimbelo>>(opened));
        // box_ owns nothing: it points into fileBox_ here and to memoryBox_ in the other branch.
        box_ = &fileBox_->box();
    } else {
        memoryBox_ = std::make_unique<VirtualBox>(clock_, size);
        box_ = memoryBox_.get();
        if (blank) {
            box_->insertCard(Bytes(size, 0xFF));
        }
        if (options_.verbose) {
            box_->setMonitor(watch);
        }
    }

    if (options_.writeProtect || options_.copyProtect) {
        Bytes memory = box_->cardMemory();
        // Bits are only added, so a card file that is already protected stays so when the options
        // are not given.
        memory[kProtectionAddress] |=
            static_cast<std::uint8_t>((options_.writeProtect ? kWriteProtectBit : 0) |
                                      (options_.copyProtect ? kCopyProtectBit : 0));
        box_->insertCard(std::move(memory));
        if (fileBox_) {
            if (const auto why = fileBox_->save()) {
                return *why;
            }
        }
    }
    // Comes after the protection step, whose insertCard would put a card back after removeCard.
    switch (options_.cardState) {
    case CardState::None:
        box_->removeCard();
        break;
    case CardState::Reading:
        box_->setCardCondition(CardCondition::Reading);
        break;
    case CardState::Unreadable:
        box_->setCardCondition(CardCondition::Unreadable);
        break;
    case CardState::Ready:
    case CardState::NotFormatted:
        break;
    }
    box_->setFirmware(options_.firmwareMajor, options_.firmwareMinor);
    box_->setFaults(options_.faults);
    return {};
}

std::string Simulator::openJackPorts() {
    // A JACK wait given up on is said on standard error; libjack's own lines with --verbose.
    setJackNoticeHandler([verbose = options_.verbose](JackNotice kind, const std::string& text) {
        if (kind == JackNotice::WaitGivenUp || verbose) {
            std::cerr << "trimbelo-sim: " << text << std::endl;
        }
    });
    // Two clients, as the box is two devices: its ports keep the names of one port each
    // ("name:name" is the output, and the input's client is renamed "name-01").
    std::string error;
    jackOut_ = midi::JackMidiClient::open(options_.portName, &error);
    if (!jackOut_ || !jackOut_->addOutput(options_.portName) || !jackOut_->start()) {
        return "cannot open the output port: " + error;
    }
    box_->setReceiveCallback(
        [this](std::span<const std::uint8_t> reply) { jackOut_->send(0, reply); });
    jackIn_ = midi::JackMidiClient::open(options_.portName, &error);
    const auto toBox = [this](std::span<const std::uint8_t> m) {
        // The box's input takes no clock and no active sensing.
        if (m.size() != 1 || m[0] < 0xF8) {
            box_->send(m);
        }
    };
    if (!jackIn_ || !jackIn_->addInput(options_.portName, toBox) || !jackIn_->start()) {
        return "cannot open the input port: " + error;
    }
    return {};
}

std::string Simulator::openPorts() {
    if (api_ == midi::MidiApi::Jack) {
        return openJackPorts();
    }
    out_ = std::make_unique<midi::MidiOutputPort>(api_, options_.portName);
    in_ = std::make_unique<midi::MidiInputPort>(api_, options_.portName);
    if (!out_->openVirtual(options_.portName)) {
        return "cannot open the output port: " + out_->lastError();
    }
    box_->setReceiveCallback([this](std::span<const std::uint8_t> reply) { out_->send(reply); });
    const bool opened = in_->openVirtual(
        options_.portName, [this](std::span<const std::uint8_t> m) { box_->send(m); },
        midi::IgnoreTypes{.sysEx = false, .timing = true, .sensing = true});
    if (!opened) {
        return "cannot open the input port: " + in_->lastError();
    }
    return {};
}

void Simulator::monitor(VirtualBox::Direction direction, std::span<const std::uint8_t> message) {
    // Seen from the box: a request comes in, a reply goes out.
    trace_.observe(MidiRoute::Box,
                   direction == VirtualBox::Direction::Request ? MidiDirection::In
                                                               : MidiDirection::Out,
                   message);
}

} // namespace trimbelo::sim
