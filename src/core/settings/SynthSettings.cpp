#include "settings/SynthSettings.h"

#include "settings/SettingNames.h"

namespace trimbelo {

SynthSettings SynthSettings::load(const SettingsStore& store) {
    SynthSettings s;
    s.soundFont = store.readString(settings::kSoundFont).value_or("");
    s.audioDriver = store.readString(settings::kAudioDriver).value_or("");
    return s;
}

void SynthSettings::save(SettingsStore& store) const {
    if (!soundFont.empty()) {
        store.writeString(settings::kSoundFont, soundFont);
    }
    if (!audioDriver.empty()) {
        store.writeString(settings::kAudioDriver, audioDriver);
    }
}

} // namespace trimbelo
