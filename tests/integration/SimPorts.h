#pragma once

#include "SimFixture.h"

#include "MidiPorts.h"
#include "RecordingPrompter.h"

#include "device/Clock.h"
#include "settings/MemorySettingsStore.h"

#include <memory>

namespace trimbelo::integration {

class SimThroughMidiPorts : public SimOnJack {
protected:
    // The ports as Blent has them, with the sim chosen as comms input and output.
    // The ports' options as Blent's on JACK, with the test's own client name.
    midi::MidiPorts::Options portOptions() {
        midi::MidiPorts::Options options;
        options.api = midi::MidiApi::Jack;
        options.clientName = "it-blent";
        options.virtualCardPath = dir.file("virtual-card.bin");
        return options;
    }

    std::unique_ptr<midi::MidiPorts> portsToSim() {
        auto ports = std::make_unique<midi::MidiPorts>(settings, prompter, portOptions());
        EXPECT_EQ(ports->initPorts(), Result::Success);
        EXPECT_EQ(ports->buildDeviceMenus(), Result::Success);
        const auto in = midi::matchDevice(ports->devices().inputs, simName);
        const auto out = midi::matchDevice(ports->devices().outputs, simName);
        EXPECT_TRUE(in && out);
        ports->chooseDevices({static_cast<std::uint32_t>(in.value_or(0)),
                              static_cast<std::uint32_t>(out.value_or(0)), kNoAuditionDevice});
        ports->openAllPorts();
        EXPECT_TRUE(prompter.messages.empty())
            << ports->inputError() << " / " << ports->outputError();
        return ports;
    }

    TempDir dir;
    MemorySettingsStore settings;
    testing::RecordingPrompter prompter;
    SteadyClock clock;
};

} // namespace trimbelo::integration
