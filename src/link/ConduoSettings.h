#pragma once

#include "settings/SettingsStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trimbelo::link {

inline constexpr std::string_view kOutCommsValue = "OutComms";

// Conduo's stored choices: the index of each device in its direction's list (missing
// values read as 0), and the MIDI system to use when one was stored.
struct ConduoSettings {
    std::uint32_t inDevice = 0;
    std::uint32_t outDevice = 0;
    std::uint32_t outComms = 0;
    std::optional<std::string> midiApi;

    static ConduoSettings load(const SettingsStore& store);
    // The three indices; the MIDI system is only ever read.
    void save(SettingsStore& store) const;

    bool operator==(const ConduoSettings&) const = default;
};

} // namespace trimbelo::link
