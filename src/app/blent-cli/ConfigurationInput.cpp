#include "ConfigurationInput.h"

#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <cstdint>
#include <istream>
#include <vector>

namespace trimbelo::cli {

namespace {

Result readStandardInput(ConfigurationDocument& doc, std::istream& in, Prompter& prompter) {
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > kFileReadLimit) {
            showError(prompter, std::string(trimbelo::texts::kFileTooLong),
                      std::string(trimbelo::texts::kAppTitle));
            return Result::FileLength;
        }
    }
    if (in.bad()) {
        showError(prompter, std::string(trimbelo::texts::kFileReadError),
                  std::string(trimbelo::texts::kAppTitle));
        return Result::FileLength;
    }
    return readConfigurationBytes(doc, bytes, prompter);
}

} // namespace

Result readConfigurationArgument(ConfigurationDocument& doc, const std::string& path,
                                 std::istream& in, Prompter& prompter) {
    if (path == kStandardInputName) {
        return readStandardInput(doc, in, prompter);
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
