#pragma once

#include "MidiApi.h"
#include "MidiPorts.h"

#include "common/Prompter.h"
#include "settings/SettingsStore.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace trimbelo::bench {

// The MIDI ports over JACK with a trimbelo-sim on the same server chosen as the box
// (TRIMBELO_SIM_PORT names another sim than "Trimbelo"); null, with why, when there is no
// server or no sim.
inline std::unique_ptr<midi::MidiPorts> openSimPorts(SettingsStore& settings, Prompter& prompter,
                                                     std::string& why) {
    if (!midi::jackPeriod()) {
        why = "no JACK server (JACK_DEFAULT_SERVER)";
        return nullptr;
    }
    const char* simPort = std::getenv("TRIMBELO_SIM_PORT");
    const std::string sim = simPort != nullptr ? simPort : "Trimbelo";
    midi::MidiPorts::Options options;
    options.api = midi::MidiApi::Jack;
    options.clientName = "bench-blent";
    auto ports = std::make_unique<midi::MidiPorts>(settings, prompter, options);
    ports->initPorts();
    ports->buildDeviceMenus();
    const auto in = midi::matchDevice(ports->devices().inputs, sim);
    const auto out = midi::matchDevice(ports->devices().outputs, sim);
    if (!in || !out || ports->devices().isVirtualInput(static_cast<std::uint32_t>(*in))) {
        why = "no trimbelo-sim on JACK: start trimbelo-sim --midi-api jack";
        return nullptr;
    }
    ports->chooseDevices(
        {static_cast<std::uint32_t>(*in), static_cast<std::uint32_t>(*out), kNoAuditionDevice});
    ports->openAllPorts();
    return ports;
}

} // namespace trimbelo::bench
