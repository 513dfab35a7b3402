#include "FolderSources.h"

#include "system/System.h"
#include "system/Utf8Path.h"

#include <algorithm>
#include <string_view>

namespace trimbelo {

namespace {

#if defined(_WIN32)
constexpr char kListSeparator = ';';
#else
constexpr char kListSeparator = ':';
#endif

std::filesystem::path fromVariable(std::string_view name) {
    const auto value = environmentVariable(name);
    return value && !value->empty() ? pathFromUtf8(*value) : std::filesystem::path();
}

} // namespace

std::filesystem::path programFolder() {
    return runningProgram().parent_path();
}

// As Qt finds its GenericDataLocation.
std::filesystem::path userDataHome() {
#if defined(_WIN32)
    return fromVariable("LOCALAPPDATA");
#else
    const std::filesystem::path xdg = fromVariable("XDG_DATA_HOME");
    return xdg.is_absolute() ? xdg : fromVariable("HOME") / ".local" / "share";
#endif
}

NameListSearchPath dataPathOverride() {
    NameListSearchPath folders;
    const std::string list = environmentVariable("TRIMBELO_DATA_PATH").value_or("");
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find(kListSeparator, start), list.size());
        if (end > start) {
            folders.push_back(pathFromUtf8(std::string_view(list).substr(start, end - start)));
        }
        start = end + 1;
    }
    return folders;
}

} // namespace trimbelo
