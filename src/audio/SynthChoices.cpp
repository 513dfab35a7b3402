/*
 * Decides which SoundFont to load and which audio drivers to try, and in what order. Both choices
 * follow one pattern: an explicit setting wins without being checked, and otherwise a fixed list
 * of preferences is filtered by what is there. The caller supplies the existence test and the
 * driver list, so nothing here touches the disk or the audio system.
 */
#include "SynthChoices.h"

#include <algorithm>

namespace trimbelo::audio {

std::vector<std::string> defaultSoundFonts() {
    return {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
            "/usr/share/sounds/sf2/default-GM.sf2"};
}

std::optional<std::string> chooseSoundFont(const std::string& userFile,
                                           const std::function<bool(const std::string&)>& exists) {
    if (!userFile.empty()) {
        return userFile;
    }
    for (const std::string& path : defaultSoundFonts()) {
        if (exists(path)) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<std::string> audioDriverOrder(std::string_view override, bool midiApiIsJack,
                                          const std::vector<std::string>& available) {
    if (!override.empty()) {
        // Kept even when unknown, so that the failure names what was asked for.
        return {std::string(override)};
    }
    std::vector<std::string> wanted;
    if (midiApiIsJack) {
        wanted.emplace_back("jack");
    }
    wanted.emplace_back("pulseaudio");
    wanted.emplace_back("alsa");
    std::vector<std::string> out;
    // The result keeps the order of wanted, not that of available, and is empty when none of the
    // names is available.
    for (const std::string& name : wanted) {
        if (std::find(available.begin(), available.end(), name) != available.end()) {
            out.push_back(name);
        }
    }
    return out;
}

} // namespace trimbelo::audio
