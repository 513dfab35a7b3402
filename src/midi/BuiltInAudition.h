#pragma once

#include "DeviceLists.h"

#include "settings/DeviceSettings.h"

namespace trimbelo::midi {

// The built-in synthesiser as an audition device: its entry comes last in the Audition
// Output menu, after "(none)" and the real outputs, and it is stored by its name, so the
// choice outlives a changing list of ports.
void addBuiltInSynthEntry(DeviceMenus& menus, const ChosenDevices& chosen);

// The audition choice for what was stored: kBuiltInSynthDevice when the stored name is the
// synthesiser's, else the choice resolved from the ports.
std::uint32_t resolveBuiltInAudition(const DeviceSettings& stored, std::uint32_t resolved);

// Puts the synthesiser's name beside its value when it is the choice being stored.
void storeBuiltInAudition(const ChosenDevices& chosen, DeviceSettings& settings);

} // namespace trimbelo::midi
