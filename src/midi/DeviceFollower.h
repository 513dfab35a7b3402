#pragma once

#include "DeviceLists.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace trimbelo::midi {

// The choice of a device that is not in the lists any more: it stays chosen (shown as
// missing, never replaced by another) until a device of its name comes back.
inline constexpr std::uint32_t kMissingDevice = 0xFFFFFFFF;

// The names of the chosen devices, kept while they are missing. "" for a role whose
// choice names no device of the lists ("(none)", the built-in synthesiser, an index past
// the list).
struct ChosenNames {
    std::string input;
    std::string output;
    std::string audition;
};

// The names the choice names in these lists.
ChosenNames namesOf(const DeviceLists& lists, const ChosenDevices& chosen);
// names brought up to the choice, a missing device's name kept.
void rememberNames(ChosenNames& names, const DeviceLists& lists, const ChosenDevices& chosen);
// The names of the chosen devices that are missing.
std::vector<std::string> missingNames(const ChosenDevices& chosen, const ChosenNames& names);

// What became of one role's device in a new listing.
enum class DeviceChange { None, Gone, Back };
struct RoleChange {
    DeviceRole role;
    DeviceChange change;
    std::string name;
    bool opened = false; // Back: whether it opened again
};

// The choice carried over to a new listing by name: a chosen port that is listed keeps
// its name (at whatever index it now has), one that is not becomes kMissingDevice, and a
// missing one that is listed again is chosen again. The changes say which roles went or
// came back.
struct FollowedDevices {
    ChosenDevices chosen;
    ChosenNames names; // a missing device's kept, the others' as now listed
    std::vector<RoleChange> changes;
};
FollowedDevices followDevices(const DeviceLists& lists, const ChosenDevices& before,
                              const ChosenNames& names);

// The menus with an entry, checked and marked as missing, for each role whose device is.
void addMissingEntries(DeviceMenus& menus, const ChosenDevices& chosen, const ChosenNames& names);

} // namespace trimbelo::midi
