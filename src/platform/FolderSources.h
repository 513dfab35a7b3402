#pragma once

#include "document/NameLists.h"

#include <filesystem>

// What DataFolders.cpp asks of the system: FolderSourcesQt.cpp answers with Qt (the
// programs that link it), FolderSourcesPlain.cpp without (a build without Qt).
namespace trimbelo {

// The folder of the running program.
std::filesystem::path programFolder();

// The user's generic data folder (Qt's GenericDataLocation: ~/.local/share on Linux,
// the local application data folder on Windows).
std::filesystem::path userDataHome();

// The folders of TRIMBELO_DATA_PATH (separated as PATH is), none when it is not set.
NameListSearchPath dataPathOverride();

} // namespace trimbelo
