#include "document/ConfigurationFile.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationMessages.h"
#include "document/ProgramMap.h"
#include "system/Utf8Path.h"

namespace trimbelo {

namespace {

void showFileError(Prompter& prompter, std::string_view text) {
    showError(prompter, std::string(text), std::string(texts::kAppTitle));
}

// The memory card text is a marker and not a path, so it counts as having no name.
bool needsName(const std::string& name) {
    return name.empty() || name == texts::kFromMemoryCard;
}

} // namespace

DecodedConfiguration loadConfigurationFile(const std::string& path) {
    const FileContents file = readRegularFile(pathFromUtf8(path));
    if (!file.failure) {
        return decodeConfiguration(file.bytes);
    }
    switch (*file.failure) {
    case FileReadFailure::CannotOpen:
        return DecodedConfiguration::failure(ConfigurationError::CannotOpen);
    case FileReadFailure::NotRegularFile:
        return DecodedConfiguration::failure(ConfigurationError::NotRegularFile);
    case FileReadFailure::TooLarge:
        return DecodedConfiguration::failure(ConfigurationError::TooLarge);
    case FileReadFailure::ReadError:
        break;
    }
    return DecodedConfiguration::failure(ConfigurationError::ReadError);
}

Result readConfigurationFile(ConfigurationDocument& doc, const std::string& path,
                             Prompter& prompter) {
    if (path.empty()) {
        return Result::NothingDone;
    }
    return adoptConfiguration(doc, loadConfigurationFile(path), prompter, &path);
}

Result readConfigurationBytes(ConfigurationDocument& doc, std::span<const std::uint8_t> bytes,
                              Prompter& prompter) {
    // The null path tells adoptConfiguration to carry over the name doc already has.
    return adoptConfiguration(doc, decodeConfiguration(bytes), prompter, nullptr);
}

Result saveConfigurationAs(ConfigurationDocument& doc, const std::string& path,
                           Prompter& prompter) {
    doc.currentFileName = path;
    if (buildProgramMap(doc).truncated) {
        showWarning(prompter, std::string(texts::kProgramMapTooLarge),
                    std::string(texts::kAppTitle));
    }
    if (const auto reason =
            replaceFileAtomically(pathFromUtf8(path), serializeConfiguration(doc))) {
        showFileError(prompter, formatText(texts::kUnableToSave, *reason));
        return Result::Failed;
    }
    doc.modified = 0;
    return Result::Success;
}

Result writeConfigurationFile(ConfigurationDocument& doc, bool saveAs, FileChooser& chooser,
                              Prompter& prompter) {
    std::string path = doc.currentFileName;
    if (saveAs || needsName(path)) {
        const auto chosen = chooser.chooseFileToSave(doc.currentFileName);
        // An empty choice counts as a cancel, and doc has not been touched yet.
        if (!chosen || chosen->empty()) {
            return Result::SaveCancelled;
        }
        path = *chosen;
    }
    return saveConfigurationAs(doc, path, prompter);
}

} // namespace trimbelo
