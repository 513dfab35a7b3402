#include "document/ConfigurationMessages.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "functions/SocketNames.h"

namespace trimbelo {

std::string errorText(ConfigurationError error, const std::string& path) {
    switch (error) {
    case ConfigurationError::CannotOpen:
        return std::string(texts::kUnableToFindFile);
    case ConfigurationError::NotRegularFile:
        return formatText(texts::kNotRegularFile, path);
    // Both size errors give the same text, although they are separate error values.
    case ConfigurationError::TooLarge:
    case ConfigurationError::TooLong:
        return std::string(texts::kFileTooLong);
    case ConfigurationError::ReadError:
        return std::string(texts::kFileReadError);
    case ConfigurationError::NotConfigurationFile:
        return std::string(texts::kNotConfigurationFile);
    case ConfigurationError::LaterVersion:
        return std::string(texts::kLaterVersion);
    case ConfigurationError::TooShort:
        return std::string(texts::kFileTooShort);
    }
    return std::string(texts::kFileReadError);
}

std::string warningText(const ConfigurationWarning& warning) {
    switch (warning.kind) {
    case ConfigurationWarning::Kind::SequenceBlockCodeMended:
        return formatText(texts::kSequenceBlockCodeMended, warning.index, warning.found,
                          warning.mended);
    case ConfigurationWarning::Kind::SlotCodeRemoved:
        return formatText(texts::kSlotCodeRemoved, socketName(warning.index), warning.found);
    case ConfigurationWarning::Kind::SlotCodeMended:
        return formatText(texts::kSlotCodeMended, socketName(warning.index), warning.found,
                          socketName(slotNamedByCode(static_cast<std::uint8_t>(warning.found))),
                          warning.mended);
    case ConfigurationWarning::Kind::SlotRecordOtherGroup:
        return formatText(texts::kSlotRecordOtherGroup, socketName(warning.index), warning.found,
                          socketName(slotNamedByCode(static_cast<std::uint8_t>(warning.found))));
    case ConfigurationWarning::Kind::HeaderBlockMended:
        return formatText(texts::kHeaderBlockMended, warning.found >> 8, warning.found & 0xFF);
    case ConfigurationWarning::Kind::EndBlockMended:
        return formatText(texts::kEndBlockMended, warning.found >> 8, warning.found & 0xFF);
    case ConfigurationWarning::Kind::UnsupportedProgramMapData:
        break;
    }
    return std::string(texts::kUnsupportedBlockData);
}

Result resultOf(ConfigurationError error) {
    switch (error) {
    case ConfigurationError::CannotOpen:
    case ConfigurationError::NotRegularFile:
        return Result::Failed;
    case ConfigurationError::NotConfigurationFile:
        return Result::NotConfigurationFile;
    case ConfigurationError::LaterVersion:
        return Result::LaterFileVersion;
    case ConfigurationError::TooLarge:
    case ConfigurationError::ReadError:
    case ConfigurationError::TooShort:
    case ConfigurationError::TooLong:
        // All four end as FileLength, so a read error shares its code with the size errors even
        // though errorText words it differently.
        break;
    }
    return Result::FileLength;
}

Result adoptConfiguration(ConfigurationDocument& doc, DecodedConfiguration&& decoded,
                          Prompter& prompter, const std::string* path) {
    const std::string caption(texts::kAppTitle);
    if (!decoded.ok()) {
        // The fallback gives a failed result without an error value a text and a code too.
        const ConfigurationError error = decoded.error.value_or(ConfigurationError::ReadError);
        showError(prompter, errorText(error, path ? *path : std::string()), caption);
        return resultOf(error);
    }
    for (const ConfigurationWarning& w : decoded.warnings) {
        showWarning(prompter, warningText(w), caption);
    }
    // The name is set on the new document first, because the assignment below replaces all of doc,
    // its name included. This order also lets path point at doc's own currentFileName.
    decoded.document->currentFileName = path ? *path : doc.currentFileName;
    // Leaves decoded.document moved from, so the caller must not use its contents afterwards.
    doc = std::move(*decoded.document);
    return Result::Success;
}

} // namespace trimbelo
