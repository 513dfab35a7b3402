/*
 * Adds the synthesiser to audition choices that otherwise know only ports, in the menu, on loading
 * and on storing.
 */
#include "BuiltInAudition.h"

#include "common/Texts.h"

namespace trimbelo::midi {

void addBuiltInSynthEntry(DeviceMenus& menus, const ChosenDevices& chosen) {
    menus.audition.push_back({std::string(texts::kBuiltInSynthesiser), kBuiltInSynthDevice,
                              chosen.audition == kBuiltInSynthDevice});
}

// A stored choice of no audition wins over the stored name; otherwise the name decides, whatever
// number was stored beside it.
std::uint32_t resolveBuiltInAudition(const DeviceSettings& stored, std::uint32_t resolved) {
    const bool builtIn = stored.auditionDevice != kNoAuditionDevice &&
                         stored.auditionDeviceName == texts::kBuiltInSynthesiser;
    return builtIn ? kBuiltInSynthDevice : resolved;
}

void storeBuiltInAudition(const ChosenDevices& chosen, DeviceSettings& settings) {
    if (chosen.audition == kBuiltInSynthDevice) {
        settings.auditionDevice = kBuiltInSynthDevice;
        settings.auditionDeviceName = std::string(texts::kBuiltInSynthesiser);
    }
}

} // namespace trimbelo::midi
