#include "examples/ExampleList.h"

#include "document/ConfigurationCodec.h"
#include "document/ConfigurationFile.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace trimbelo {

namespace {

bool isConfigurationFileName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return extension == ".VRZ";
}

} // namespace

std::vector<ExampleEntry> listExamples(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && isConfigurationFileName(it->path())) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<ExampleEntry> examples;
    for (const auto& file : files) {
        const DecodedConfiguration decoded = loadConfigurationFile(file.string());
        if (decoded.ok()) {
            examples.push_back({decoded.document->title.str(), file});
        }
    }
    return examples;
}

} // namespace trimbelo
