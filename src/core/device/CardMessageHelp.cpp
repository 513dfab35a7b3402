#include "device/CardMessageHelp.h"

#include "common/Texts.h"

#include <array>

namespace trimbelo {

namespace {

constexpr std::string_view kCardMessagesPage = "card-messages.html";

constexpr std::array kEntries = {
    CardMessageEntry{texts::kUnableToCommunicate, "no-answer"},
    CardMessageEntry{texts::kNoCard, "no-card"},
    CardMessageEntry{texts::kStillReadingCard, "still-reading"},
    CardMessageEntry{texts::kCardNotFormatted, "not-formatted"},
    CardMessageEntry{texts::kUnableToReadCard, "card-unreadable"},
    CardMessageEntry{texts::kCardCopyProtected, "copy-protected"},
    CardMessageEntry{texts::kCardWriteProtected, "write-protected"},
    CardMessageEntry{texts::kConfigurationTooLarge, "too-large"},
    CardMessageEntry{texts::kNoImageMemory, "no-memory"},
    CardMessageEntry{texts::kCardRemoved, "card-removed"},
    CardMessageEntry{texts::kCardStoppedResponding, "card-stopped"},
    CardMessageEntry{texts::kUnableToWriteCard, "write-failed"},
    CardMessageEntry{texts::kUnableToSelectConfiguration, "select-failed"},
    CardMessageEntry{texts::kUnableToReadConfiguration, "read-failed"},
    CardMessageEntry{texts::kNoConfigurationOnCard, "no-configuration"},
    CardMessageEntry{texts::kUnexpectedCardEnd, "card-end"},
    CardMessageEntry{texts::kConfigurationCorrupt, "corrupt"},
    CardMessageEntry{texts::kUnsupportedOnCard, "unsupported"},
    CardMessageEntry{texts::kUnsupportedBlockData, "unsupported-block"},
    CardMessageEntry{texts::kUnableToFormat, "format-failed"},
    CardMessageEntry{texts::kUnableToErase, "erase-failed"},
    CardMessageEntry{texts::kUnableToChangeWriteProtect, "write-protect-failed"},
    CardMessageEntry{texts::kUnableToChangeCopyProtect, "copy-protect-failed"},
    CardMessageEntry{texts::kReadRepliesUnmatched, "read-unmatched"},
    CardMessageEntry{texts::kWriteRepliesUnmatched, "write-unmatched"},
    CardMessageEntry{texts::kCardDoesNotHoldWritten, "verify-failed"},
    CardMessageEntry{texts::kUnableToBackUp, "backup-read-failed"},
    CardMessageEntry{texts::kUnableToSaveBackup, "backup-save-failed"},
    CardMessageEntry{texts::kUnableToOpenBackup, "backup-open-failed"},
    CardMessageEntry{texts::kBackupNotABackup, "not-a-backup"},
    CardMessageEntry{texts::kBackupLaterVersion, "backup-later-version"},
    CardMessageEntry{texts::kBackupTruncated, "backup-truncated"},
    CardMessageEntry{texts::kBackupDamaged, "backup-damaged"},
    CardMessageEntry{texts::kBackupWrongSize, "backup-wrong-size"},
    CardMessageEntry{texts::kUnableToRestore, "restore-failed"},
    CardMessageEntry{texts::kBackupRepliesUnmatched, "backup-unmatched"},
};

std::string_view fixedPart(std::string_view text) {
    return text.substr(0, text.find('%'));
}

} // namespace

std::span<const CardMessageEntry> cardMessageEntries() {
    return kEntries;
}

std::string cardMessageHelpTopic(std::string_view message) {
    const CardMessageEntry* best = nullptr;
    for (const CardMessageEntry& e : kEntries) {
        const std::string_view fixed = fixedPart(e.text);
        if (!fixed.empty() && message.starts_with(fixed) &&
            (best == nullptr || fixed.size() > fixedPart(best->text).size())) {
            best = &e;
        }
    }
    std::string topic(kCardMessagesPage);
    if (best != nullptr) {
        topic += '#';
        topic += best->anchor;
    }
    return topic;
}

} // namespace trimbelo
