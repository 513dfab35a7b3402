#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"
#include "document/ConfigurationCodec.h"

#include <string>

namespace trimbelo {

// The texts of the reader's errors and warnings, for Blent's message boxes and
// blent-cli's standard error alike. path is the file's name (kNotRegularFile names it).
std::string errorText(ConfigurationError error, const std::string& path = {});
std::string warningText(const ConfigurationWarning& warning);

// The result code a reader's error gives.
Result resultOf(ConfigurationError error);

// Shows what decoding gave (the error with the error icon, else each warning with the
// warning icon; caption kAppTitle) and, when it gave a document, makes it doc, named path
// (doc keeps its currentFileName when path is null). Success, or the error's code with
// doc unchanged.
Result adoptConfiguration(ConfigurationDocument& doc, DecodedConfiguration&& decoded,
                          Prompter& prompter, const std::string* path);

} // namespace trimbelo
