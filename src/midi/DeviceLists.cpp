#include "DeviceLists.h"

#include "DeviceFollower.h"
#include "MidiPortNames.h"

#include "common/Texts.h"

#include <algorithm>
#include <charconv>

namespace trimbelo::midi {

namespace {

// Both limits are checked, so an index past the list, such as a marker value, gives an empty name
// and no access out of range.
std::string nameAt(const std::vector<std::string>& names, std::size_t count, std::uint32_t index) {
    return index < count && index < names.size() ? names[index] : std::string();
}

} // namespace

DeviceLists DeviceLists::of(std::vector<std::string> realInputNames,
                            std::vector<std::string> realOutputNames) {
    DeviceLists lists;
    // The counts are taken before the vectors are moved from and before the virtual box is added.
    lists.realInputs = realInputNames.size();
    lists.realOutputs = realOutputNames.size();
    lists.inputs = std::move(realInputNames);
    lists.outputs = std::move(realOutputNames);
    lists.inputs.emplace_back(texts::kVirtualTrimbelo);
    lists.outputs.emplace_back(texts::kVirtualTrimbelo);
    return lists;
}

std::string DeviceLists::inputName(std::uint32_t index) const {
    return nameAt(inputs, inputs.size(), index);
}

std::string DeviceLists::outputName(std::uint32_t index) const {
    return nameAt(outputs, outputs.size(), index);
}

// Limited to the real outputs: with two ports, index 2 is the virtual box in the output list but
// has no name here.
std::string DeviceLists::auditionName(std::uint32_t index) const {
    return nameAt(outputs, realOutputs, index);
}

std::optional<std::uint32_t> findDevice(const std::vector<std::string>& names, std::size_t count,
                                        const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    count = std::min(count, names.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (names[i] == name) {
            return static_cast<std::uint32_t>(i);
        }
    }
    // Then the same name with other ALSA numbers, then the same port of a client that its
    // system numbered anew (a numbered client's before the first client's).
    using Same = bool (*)(std::string_view, std::string_view);
    const Same passes[] = {
        [](std::string_view a, std::string_view b) { return sameDevice(a, b); },
        [](std::string_view a, std::string_view b) { return sameClientPort(a, b, true); },
        [](std::string_view a, std::string_view b) { return sameClientPort(a, b); }};
    for (const Same same : passes) {
        for (std::size_t i = 0; i < count; ++i) {
            if (same(names[i], name)) {
                return static_cast<std::uint32_t>(i);
            }
        }
    }
    return std::nullopt;
}

ChosenDevices resolveStoredDevices(const DeviceLists& lists, const DeviceSettings& stored) {
    // A stored name that is not listed is a device that is away: it stays chosen as missing,
    // never replaced by whatever stands at its old index now. Only a choice stored without
    // a name (a first start) goes by its index.
    const auto resolve = [](const std::vector<std::string>& names, std::size_t count,
                            const std::string& name, std::uint32_t index) {
        if (name.empty()) {
            return index;
        }
        return findDevice(names, count, name).value_or(kMissingDevice);
    };
    ChosenDevices chosen;
    chosen.input = resolve(lists.inputs, lists.inputs.size(), stored.inDeviceName, stored.inDevice);
    chosen.output =
        resolve(lists.outputs, lists.outputs.size(), stored.outDeviceName, stored.outDevice);
    chosen.audition = stored.auditionDevice == kNoAuditionDevice
                          ? kNoAuditionDevice
                          : resolve(lists.outputs, lists.realOutputs, stored.auditionDeviceName,
                                    stored.auditionDevice);
    return chosen;
}

// Index and name are written together. If the chosen index is 5 and the list has three entries, 5
// is stored beside the old name. Choosing no audition is the exception: it clears the name.
void storeChosenDevices(const DeviceLists& lists, const ChosenDevices& chosen,
                        DeviceSettings& settings) {
    // A choice that names no device now keeps the name it had, so that the device is found
    // again when it comes back.
    const auto keep = [](std::string name, const std::string& old) {
        return name.empty() ? old : name;
    };
    settings.inDevice = chosen.input;
    settings.outDevice = chosen.output;
    settings.auditionDevice = chosen.audition;
    settings.inDeviceName = keep(lists.inputName(chosen.input), settings.inDeviceName);
    settings.outDeviceName = keep(lists.outputName(chosen.output), settings.outDeviceName);
    settings.auditionDeviceName =
        chosen.audition == kNoAuditionDevice
            ? std::string()
            : keep(lists.auditionName(chosen.audition), settings.auditionDeviceName);
}

std::optional<std::size_t> matchDevice(const std::vector<std::string>& names,
                                       std::string_view given) {
    if (given.empty()) {
        return std::nullopt;
    }
    if (const auto exact = findDevice(names, names.size(), std::string(given))) {
        return *exact;
    }
    // The virtual box is had by its whole name only: an index or a part of a name that
    // was meant for a box that is not there must fail, not reach the virtual card.
    const auto isVirtual = [&](std::size_t i) { return names[i] == texts::kVirtualTrimbelo; };
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(given.data(), given.data() + given.size(), index);
    if (error == std::errc() && end == given.data() + given.size()) {
        return index < names.size() && !isVirtual(index) ? std::optional<std::size_t>(index)
                                                         : std::nullopt;
    }
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!isVirtual(i) && names[i].find(given) != std::string::npos) {
            if (found) {
                return std::nullopt; // a part of two names
            }
            found = i;
        }
    }
    return found;
}

// Each entry's value is its index in the list, which is what a choice stores. A choice that
// matches no index leaves its menu without a checked entry. The audition menu starts with the
// "none" entry and stops before the virtual box.
DeviceMenus deviceMenus(const DeviceLists& lists, const ChosenDevices& chosen) {
    DeviceMenus menus;
    for (std::size_t i = 0; i < lists.inputs.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(i);
        menus.input.push_back({lists.inputs[i], value, value == chosen.input});
    }
    for (std::size_t i = 0; i < lists.outputs.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(i);
        menus.output.push_back({lists.outputs[i], value, value == chosen.output});
    }
    menus.audition.push_back({std::string(texts::kMenuNoAudition), kNoAuditionDevice,
                              chosen.audition == kNoAuditionDevice});
    for (std::size_t i = 0; i < lists.realOutputs; ++i) {
        const auto value = static_cast<std::uint32_t>(i);
        menus.audition.push_back({lists.outputs[i], value, value == chosen.audition});
    }
    return menus;
}

} // namespace trimbelo::midi
