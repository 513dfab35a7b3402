#include "settings/DeviceSettings.h"

#include "settings/SettingNames.h"

namespace trimbelo {

DeviceSettings DeviceSettings::load(const SettingsStore& store) {
    DeviceSettings s;
    s.inDevice = store.readNumber(settings::kInDevice).value_or(s.inDevice);
    s.outDevice = store.readNumber(settings::kOutDevice).value_or(s.outDevice);
    s.auditionDevice = store.readNumber(settings::kAuditionDevice).value_or(s.auditionDevice);
    s.inDeviceName = store.readString(settings::kInDeviceName).value_or("");
    s.outDeviceName = store.readString(settings::kOutDeviceName).value_or("");
    s.auditionDeviceName = store.readString(settings::kAuditionDeviceName).value_or("");
    s.midiApi = store.readString(settings::kMidiApi).value_or("");
    return s;
}

bool DeviceSettings::hasStoredAuditionDevice(const SettingsStore& store) {
    return store.readNumber(settings::kAuditionDevice).has_value();
}

void DeviceSettings::save(SettingsStore& store) const {
    store.writeNumber(settings::kInDevice, inDevice);
    store.writeNumber(settings::kOutDevice, outDevice);
    store.writeNumber(settings::kAuditionDevice, auditionDevice);
    store.writeString(settings::kInDeviceName, inDeviceName);
    store.writeString(settings::kOutDeviceName, outDeviceName);
    store.writeString(settings::kAuditionDeviceName, auditionDeviceName);
    if (!midiApi.empty()) {
        store.writeString(settings::kMidiApi, midiApi);
    }
}

} // namespace trimbelo
