#pragma once

#include "document/ConfigurationDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace trimbelo {

struct NameList;

// One of the example configurations shipped with the programs.
struct ExampleConfiguration {
    std::string fileName; // "drum-kit.VRZ"
    std::unique_ptr<ConfigurationDocument> document;
};

// Builds the example configurations with the record writers of the editors; the socket
// descriptions are the editors' own (percussion and controller names from the lists).
// Each is a saved-and-read document: modified 0, program map table and block agreeing.
std::vector<ExampleConfiguration> buildExampleConfigurations(const NameList& percussion,
                                                             const NameList& controllers);

} // namespace trimbelo
