#pragma once

#include <nlohmann/json.hpp>

namespace trimbelo {
struct ConfigurationDiff;

// The JSON of "diff --json": the report's sections as arrays; texts in UTF-8.
nlohmann::ordered_json configurationDiffJson(const ConfigurationDiff& diff);

} // namespace trimbelo
