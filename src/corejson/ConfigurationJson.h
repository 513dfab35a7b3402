#pragma once

#include <nlohmann/json.hpp>

namespace trimbelo {
struct ConfigurationDocument;

// The JSON of "show --json" (keys fixed by the tool's contract); texts in UTF-8.
nlohmann::ordered_json configurationJson(const ConfigurationDocument& doc);

} // namespace trimbelo
