#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace trimbelo {

// An example configuration file and the title it holds.
struct ExampleEntry {
    std::string title; // 8-bit text, as the file holds it
    std::filesystem::path path;
};

// The configuration files (*.VRZ, any letter case) in the folder, sorted by file name,
// with their titles; a file that does not read as a configuration is left out. An absent
// folder gives an empty list.
std::vector<ExampleEntry> listExamples(const std::filesystem::path& folder);

} // namespace trimbelo
