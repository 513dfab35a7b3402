/*
 * Keeps the user's devices chosen by name while ports come and go. Indices are valid for one
 * listing only, so the names are remembered beside the choice, and each new listing is searched
 * for them to get the new indices. A device that is not found turns into the missing marker, and
 * its kept name then serves the messages, the menu entry and the search in later listings.
 */
#include "DeviceFollower.h"

#include "common/Format.h"
#include "common/Texts.h"

#include <utility>

namespace trimbelo::midi {

ChosenNames namesOf(const DeviceLists& lists, const ChosenDevices& chosen) {
    ChosenNames names;
    // The virtual box is followed too: it stays last, behind the ports that come.
    names.input = lists.inputName(chosen.input);
    names.output = lists.outputName(chosen.output);
    names.audition = lists.auditionName(chosen.audition);
    return names;
}

// A missing role keeps its name, since the marker is no index that could be looked up. Any other
// choice overwrites it, even with an empty name, so choosing "(none)" ends the following of the
// old device.
void rememberNames(ChosenNames& names, const DeviceLists& lists, const ChosenDevices& chosen) {
    const ChosenNames now = namesOf(lists, chosen);
    if (chosen.input != kMissingDevice) {
        names.input = now.input;
    }
    if (chosen.output != kMissingDevice) {
        names.output = now.output;
    }
    if (chosen.audition != kMissingDevice) {
        names.audition = now.audition;
    }
}

std::vector<std::string> missingNames(const ChosenDevices& chosen, const ChosenNames& names) {
    std::vector<std::string> missing;
    const std::pair<std::uint32_t, const std::string*> roles[] = {
        {chosen.input, &names.input},
        {chosen.output, &names.output},
        {chosen.audition, &names.audition}};
    for (const auto& [value, name] : roles) {
        if (value == kMissingDevice) {
            missing.push_back(*name);
        }
    }
    return missing;
}

FollowedDevices followDevices(const DeviceLists& lists, const ChosenDevices& before,
                              const ChosenNames& names) {
    FollowedDevices followed;
    // Handles one role: returns the new choice, writes the name to keep and records a change only
    // on going or coming back. A port that moves from index 2 to 1 gets the new index without a
    // change entry.
    const auto follow = [&](DeviceRole role, std::uint32_t was, const std::string& name,
                            const std::vector<std::string>& list, std::size_t count,
                            std::string& nameNow) -> std::uint32_t {
        nameNow = name;
        // With no name there is nothing to follow, so the choice passes through as it was.
        if (name.empty()) {
            return was;
        }
        if (const auto found = findDevice(list, count, name)) {
            if (was == kMissingDevice) {
                followed.changes.push_back({role, DeviceChange::Back, name});
            }
            // The match may be by sameDevice() and not letter for letter, so the name is taken
            // over as the list now has it.
            nameNow = list[*found];
            return *found;
        }
        if (was != kMissingDevice) {
            followed.changes.push_back({role, DeviceChange::Gone, name});
        }
        return kMissingDevice;
    };
    followed.chosen.input = follow(DeviceRole::Input, before.input, names.input, lists.inputs,
                                   lists.inputs.size(), followed.names.input);
    followed.chosen.output = follow(DeviceRole::Output, before.output, names.output, lists.outputs,
                                    lists.outputs.size(), followed.names.output);
    // Only the real outputs are searched here: the virtual box at the end of the list is no
    // audition device.
    followed.chosen.audition = follow(DeviceRole::Audition, before.audition, names.audition,
                                      lists.outputs, lists.realOutputs, followed.names.audition);
    return followed;
}

// Appends to menus already filled. The entry carries the missing marker as its value, so picking
// it again keeps the device missing and not replaced.
void addMissingEntries(DeviceMenus& menus, const ChosenDevices& chosen, const ChosenNames& names) {
    const auto add = [](std::vector<DeviceMenuEntry>& entries, std::uint32_t value,
                        const std::string& name) {
        if (value == kMissingDevice) {
            entries.push_back({formatText(texts::kMissingDeviceEntry, name), kMissingDevice, true});
        }
    };
    add(menus.input, chosen.input, names.input);
    add(menus.output, chosen.output, names.output);
    add(menus.audition, chosen.audition, names.audition);
}

} // namespace trimbelo::midi
