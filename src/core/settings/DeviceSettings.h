#pragma once

#include "settings/SettingsStore.h"

#include <cstdint>
#include <string>

namespace trimbelo {

// The audition index that means "no audition device chosen".
inline constexpr std::uint32_t kNoAuditionDevice = 1224;
// The audition value of the built-in synthesiser. It is no position in a device list, so it
// never equals an output index; it is stored with the synthesiser's name beside it.
inline constexpr std::uint32_t kBuiltInSynthDevice = 1225;

// The three chosen MIDI devices and the MIDI system, as stored between runs. Each index is
// a position in the device list of its direction; the name beside it is matched first, so
// that a device plugged in since does not shift the choice.
struct DeviceSettings {
    std::uint32_t inDevice = 0;
    std::uint32_t outDevice = 0;
    std::uint32_t auditionDevice = kNoAuditionDevice;
    std::string inDeviceName;
    std::string outDeviceName;
    std::string auditionDeviceName;
    std::string midiApi; // "alsa", "jack", or "" when never chosen

    // Missing values keep the defaults above.
    static DeviceSettings load(const SettingsStore& store);
    // False on a first start: no audition device has been stored yet.
    static bool hasStoredAuditionDevice(const SettingsStore& store);
    void save(SettingsStore& store) const;

    bool operator==(const DeviceSettings&) const = default;
};

} // namespace trimbelo
