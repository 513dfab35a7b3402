#pragma once

#include "device/DeviceChoice.h"
#include "settings/DeviceSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trimbelo::midi {

// The devices the user chooses from: the MIDI system's ports in its own order, then the
// built-in "Virtual Trimbelo" as one more input and output. The audition devices are the
// real outputs only, so an audition index and an output index name the same port.
struct DeviceLists {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::size_t realInputs = 0;
    std::size_t realOutputs = 0;

    static DeviceLists of(std::vector<std::string> realInputNames,
                          std::vector<std::string> realOutputNames);

    bool isVirtualInput(std::uint32_t index) const { return index == realInputs; }
    bool isVirtualOutput(std::uint32_t index) const { return index == realOutputs; }
    bool isRealInput(std::uint32_t index) const { return index < realInputs; }
    bool isRealOutput(std::uint32_t index) const { return index < realOutputs; }

    // The device's name, or "" for an index that names none (and for kNoAuditionDevice).
    std::string inputName(std::uint32_t index) const;
    std::string outputName(std::uint32_t index) const;
    std::string auditionName(std::uint32_t index) const;
};

// Index of name among the first count names: the exact name, then the same name with other
// ALSA client:port numbers, then the same port of a client renumbered by its JACK system
// ("Trimbelo-53:Trimbelo" for a remembered "Trimbelo-46:Trimbelo").
std::optional<std::uint32_t> findDevice(const std::vector<std::string>& names, std::size_t count,
                                        const std::string& name);

// The chosen index for the current lists from what was stored: the device of the stored
// name (as findDevice finds it), or
// kMissingDevice when it is not listed; the stored index only for a choice stored without
// a name (a first start), which may name no device and then simply fails to open.
using trimbelo::ChosenDevices;
ChosenDevices resolveStoredDevices(const DeviceLists& lists, const DeviceSettings& stored);

// The other way: the settings to store for a choice (indices and the names beside them).
void storeChosenDevices(const DeviceLists& lists, const ChosenDevices& chosen,
                        DeviceSettings& settings);

// A device given on a command line: its whole name (ALSA's numbers aside), its index in
// the list, or a part of its name that only one device holds. The virtual device is
// matched by its whole name only, never by an index or a part.
std::optional<std::size_t> matchDevice(const std::vector<std::string>& names,
                                       std::string_view given);

// What the Setup menu's three popups show: an entry per device, each with the value that
// the select operation takes, and the check mark of the current choice.
struct DeviceMenuEntry {
    std::string text;
    std::uint32_t value = 0;
    bool checked = false;
};
struct DeviceMenus {
    std::vector<DeviceMenuEntry> input;
    std::vector<DeviceMenuEntry> output;
    std::vector<DeviceMenuEntry> audition; // "(none)" first
};
DeviceMenus deviceMenus(const DeviceLists& lists, const ChosenDevices& chosen);

} // namespace trimbelo::midi
