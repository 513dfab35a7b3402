#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <variant>

namespace trimbelo {
struct ConfigurationDocument;

// A configuration built from the JSON of "show --json", or the first problem found as
// "KEY: PROBLEM" (sockets[3].record: ...). Keys left out keep what a new configuration
// holds. Where the JSON says a thing twice the lower level wins: a socket's record over
// its kind, programMapBlock over programMap and additionalData, a block's body over its
// notes. Keys show derives (name, kindName, cardUsage) are not read.
using JsonImport = std::variant<std::unique_ptr<ConfigurationDocument>, std::string>;
JsonImport configurationFromJson(const nlohmann::json& json);

// The same from JSON text; text that is no JSON, a number too large for any field and a
// key given twice in one object are refused with the key they are at.
JsonImport configurationFromJsonText(const std::string& text);

} // namespace trimbelo
