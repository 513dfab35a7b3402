#pragma once

#include "settings/SettingsStore.h"

#include <array>
#include <cstddef>
#include <string>

namespace trimbelo {

inline constexpr std::size_t kRecentFileCount = 4;
// File menu commands of the four entries: entry i is kFirstRecentFileCommand + i.
inline constexpr int kFirstRecentFileCommand = 405;

// The recently used configuration files, entry 0 the most recent; an empty entry is "".
// Whole paths, of any length.
struct RecentFiles {
    std::array<std::string, kRecentFileCount> entries;

    bool operator==(const RecentFiles&) const = default;
};

// Reads MRU1 to MRU4; a value that cannot be read leaves its entry empty.
RecentFiles loadRecentFiles(const SettingsStore& store);

// After currentFileName was read or written: moves it to the front (an exact, case-counting
// match with entry 0, 1 or 2 moves that entry; otherwise the last entry is dropped), then
// stores all four entries whatever changed.
void updateRecentFiles(RecentFiles& files, const std::string& currentFileName,
                       SettingsStore& store);

// One File menu item of the list: "&1 path", or "&1 none" greyed for an empty entry.
struct RecentFileMenuItem {
    int command = 0;
    std::string text;
    bool enabled = false;
};

std::array<RecentFileMenuItem, kRecentFileCount> recentFileMenuItems(const RecentFiles& files);

} // namespace trimbelo
