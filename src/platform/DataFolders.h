#pragma once

#include "document/NameLists.h"

#include <filesystem>

namespace trimbelo {

// The user's data folder: ~/.local/share/Dravelle/Blent on Linux (the application data
// location of organisation "Dravelle", application "Blent"). Holds the user's name lists
// and the virtual box's card file.
std::filesystem::path userDataFolder();

// Where name list files are searched, in order: the current directory, the user's data
// folder, the installed data folder (share/blent beside the program's bin folder), or,
// for a program run from its build tree (the folder above it with CMakeCache.txt), the
// data folder of the source tree.
// TRIMBELO_DATA_PATH (folders separated like PATH) replaces the whole list when set.
NameListSearchPath nameListSearchPath();

// The example configurations: share/blent/examples beside the program's bin folder, or,
// for a program run from its build tree, the examples the build made.
std::filesystem::path exampleFolder();

} // namespace trimbelo
