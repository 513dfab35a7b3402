#include "ConfigurationInput.h"

#include "common/RegularFile.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"
#include "document/ConfigurationMessages.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace trimbelo::cli {

namespace {

DecodedConfiguration decodeStandardInput(std::istream& in) {
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > kFileReadLimit) {
            return DecodedConfiguration::failure(ConfigurationError::TooLarge);
        }
    }
    if (in.bad()) {
        return DecodedConfiguration::failure(ConfigurationError::ReadError);
    }
    return decodeConfiguration(bytes);
}

} // namespace

Result readConfigurationArgument(ConfigurationDocument& doc, const std::string& path,
                                 std::istream& in, Prompter& prompter) {
    if (path == kStandardInputName) {
        return adoptConfiguration(doc, decodeStandardInput(in), prompter, nullptr);
    }
    return readConfigurationFile(doc, path, prompter);
}

std::unique_ptr<ConfigurationDocument> readFileArgument(CommandContext& context) {
    auto doc = std::make_unique<ConfigurationDocument>();
    if (isFailure(readConfigurationArgument(*doc, context.arguments.at(0), context.in,
                                            context.prompter))) {
        return nullptr;
    }
    return doc;
}

} // namespace trimbelo::cli
