/*
 * Copies the choices between the struct and named values in a SettingsStore. Since save() writes
 * just the three numbers, loading and saving again leaves a stored MIDI system as it was.
 */
#include "ConduoSettings.h"

#include "settings/SettingNames.h"

namespace trimbelo::link {

ConduoSettings ConduoSettings::load(const SettingsStore& store) {
    ConduoSettings s;
    s.inDevice = store.readNumber(settings::kInDevice).value_or(0);
    s.outDevice = store.readNumber(settings::kOutDevice).value_or(0);
    s.outComms = store.readNumber(kOutCommsValue).value_or(0);
    s.midiApi = store.readString(settings::kMidiApi);
    return s;
}

void ConduoSettings::save(SettingsStore& store) const {
    store.writeNumber(settings::kInDevice, inDevice);
    store.writeNumber(settings::kOutDevice, outDevice);
    store.writeNumber(kOutCommsValue, outComms);
}

} // namespace trimbelo::link
