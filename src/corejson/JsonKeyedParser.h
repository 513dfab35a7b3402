#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace trimbelo {

// A problem found while parsing, with the key it is at ("sockets[3].kind", "(document)"
// before any key) and what is wrong.
struct JsonParseProblem {
    std::string key;
    std::string problem;
};

// Parses JSON text as nlohmann's parser does, but refuses an object that gives a key twice
// (which value is meant cannot be known) and names the key of every problem: a syntax
// error, a number too large for any type, a repeated key.
std::variant<nlohmann::json, JsonParseProblem> parseJsonNamingKeys(const std::string& text);

} // namespace trimbelo
