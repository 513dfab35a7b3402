#include "settings/WindowSettings.h"

#include "common/Texts.h"
#include "settings/DeviceSettings.h"
#include "settings/SettingNames.h"

namespace trimbelo {

namespace {
// A stored size beyond any screen is taken as none (a hand-edited or foreign store).
constexpr std::uint32_t kLargestSide = 32767;

int side(const SettingsStore& store, std::string_view name) {
    const std::uint32_t v = store.readNumber(name).value_or(0);
    return v <= kLargestSide ? static_cast<int>(v) : 0;
}
} // namespace

WindowSettings WindowSettings::load(const SettingsStore& store) {
    WindowSettings s;
    s.width = side(store, settings::kWindowWidth);
    s.height = side(store, settings::kWindowHeight);
    s.maximised = store.readNumber(settings::kWindowMaximised).value_or(0) != 0;
    return s;
}

void WindowSettings::save(SettingsStore& store) const {
    if (stored()) {
        store.writeNumber(settings::kWindowWidth, static_cast<std::uint32_t>(width));
        store.writeNumber(settings::kWindowHeight, static_cast<std::uint32_t>(height));
    }
    store.writeNumber(settings::kWindowMaximised, maximised ? 1 : 0);
}

NoMidiNotice noMidiNotice(const SettingsStore& store) {
    const DeviceSettings devices = DeviceSettings::load(store);
    const bool virtualBoxChosen = devices.inDeviceName == texts::kVirtualTrimbelo &&
                                  devices.outDeviceName == texts::kVirtualTrimbelo;
    const bool told = store.readNumber(settings::kNoMidiToldOnce).value_or(0) != 0;
    return told || virtualBoxChosen ? NoMidiNotice::StatusLine : NoMidiNotice::MessageBox;
}

void noteNoMidiTold(SettingsStore& store) {
    store.writeNumber(settings::kNoMidiToldOnce, 1);
}

} // namespace trimbelo
