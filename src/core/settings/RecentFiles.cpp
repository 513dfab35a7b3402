#include "settings/RecentFiles.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "settings/SettingNames.h"

#include <algorithm>

namespace trimbelo {

RecentFiles loadRecentFiles(const SettingsStore& store) {
    RecentFiles files;
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        files.entries[i] = store.readString(settings::kRecentFileValues[i]).value_or("");
    }
    return files;
}

void updateRecentFiles(RecentFiles& files, const std::string& currentFileName,
                       SettingsStore& store) {
    auto& e = files.entries;
    // Only the first three are compared: a match with the last entry ends the same way as
    // no match at all.
    const auto searched = e.begin() + (kRecentFileCount - 1);
    auto found = std::find(e.begin(), searched, currentFileName);
    if (found == searched) {
        found = e.end() - 1;
        *found = currentFileName;
    }
    std::rotate(e.begin(), found, found + 1);

    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        store.writeString(settings::kRecentFileValues[i], e[i]);
    }
}

std::array<RecentFileMenuItem, kRecentFileCount> recentFileMenuItems(const RecentFiles& files) {
    static constexpr std::array<std::string_view, kRecentFileCount> patterns = {
        texts::kRecentFile1, texts::kRecentFile2, texts::kRecentFile3, texts::kRecentFile4};
    std::array<RecentFileMenuItem, kRecentFileCount> items;
    for (std::size_t i = 0; i < kRecentFileCount; ++i) {
        const std::string& path = files.entries[i];
        const bool empty = path.empty();
        items[i].command = kFirstRecentFileCommand + static_cast<int>(i);
        items[i].text = formatText(patterns[i], empty ? std::string(texts::kRecentNone) : path);
        items[i].enabled = !empty;
    }
    return items;
}

} // namespace trimbelo
