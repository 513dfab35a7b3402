#include "DataFolders.h"

#include "FolderSources.h"

#include <system_error>

namespace trimbelo {

namespace {

// share/blent beside the program's bin folder (or the configured absolute folder).
std::filesystem::path installedDataFolder() {
    const std::filesystem::path installData(TRIMBELO_INSTALL_DATA_DIR);
    return installData.is_absolute() ? installData : programFolder() / ".." / installData;
}

// A program run from its build tree: the nearest folder above it that holds CMake's
// cache. Found at run time, so that no path of the build is compiled in.
std::filesystem::path buildFolder() {
    std::error_code ec;
    std::filesystem::path folder = programFolder();
    for (int up = 0; up < 6 && !folder.empty(); ++up, folder = folder.parent_path()) {
        if (std::filesystem::is_regular_file(folder / "CMakeCache.txt", ec)) {
            return folder;
        }
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return {};
}

// A folder of the build tree given relative to the build folder, or nothing.
std::filesystem::path inBuildTree(const char* relative) {
    const std::filesystem::path build = buildFolder();
    return build.empty() ? build : (build / relative).lexically_normal();
}

} // namespace

std::filesystem::path userDataFolder() {
    return userDataHome() / "Dravelle" / "Blent";
}

NameListSearchPath nameListSearchPath() {
    NameListSearchPath folders = dataPathOverride();
    if (!folders.empty()) {
        return folders;
    }
    std::error_code ec;
    folders.push_back(std::filesystem::current_path(ec));
    folders.push_back(userDataFolder());
    const std::filesystem::path installed = installedDataFolder();
    if (std::filesystem::is_directory(installed, ec)) {
        folders.push_back(installed.lexically_normal());
    } else if (const auto source = inBuildTree(TRIMBELO_SOURCE_DATA_FROM_BUILD); !source.empty()) {
        folders.push_back(source);
    }
    return folders;
}

std::filesystem::path exampleFolder() {
    std::error_code ec;
    const std::filesystem::path installed = installedDataFolder() / "examples";
    if (std::filesystem::is_directory(installed, ec)) {
        return installed.lexically_normal();
    }
    const auto built = inBuildTree(TRIMBELO_EXAMPLES_FROM_BUILD);
    return built.empty() ? installed.lexically_normal() : built;
}

} // namespace trimbelo
