// The backup and restore operations of CardOperations.
#include "device/CardOperations.h"

#include "common/AtomicFile.h"
#include "common/Format.h"
#include "common/RegularFile.h"
#include "common/Texts.h"
#include "device/BoxRequests.h"
#include "device/CardBackup.h"
#include "device/CardLayout.h"
#include "device/CardSize.h"
#include "device/CardWork.h"

#include <cstring>
#include <string>

namespace trimbelo {

namespace {

// A card's memory from a backup file, or the words that refuse the file.
struct LoadedBackup {
    Bytes card;
    std::string refusal; // empty when card holds the backup
};

// Must be called only when file.failure is set, as it is read without a test. Failures of the
// system calls take their words from the saved error number.
std::string readFailureReason(const FileContents& file) {
    switch (*file.failure) {
    case FileReadFailure::NotRegularFile:
        return "The file is not a regular file.";
    case FileReadFailure::TooLarge:
        return "The file is too large.";
    case FileReadFailure::CannotOpen:
    case FileReadFailure::ReadError:
    default:
        return std::strerror(file.systemError);
    }
}

std::string_view faultText(CardBackupFault fault) {
    switch (fault) {
    case CardBackupFault::LaterVersion:
        return texts::kBackupLaterVersion;
    case CardBackupFault::Truncated:
        return texts::kBackupTruncated;
    case CardBackupFault::Damaged:
        return texts::kBackupDamaged;
    case CardBackupFault::NotABackup:
    default:
        return texts::kBackupNotABackup;
    }
}

// Gives either the card or a refusal. Callers tell them apart by the refusal being empty, so each
// failure path must put some words there.
LoadedBackup loadBackup(const std::filesystem::path& path) {
    const FileContents file = readRegularFile(path);
    if (file.failure) {
        return {{}, formatText(texts::kUnableToOpenBackup, readFailureReason(file))};
    }
    DecodedCardBackup decoded = decodeCardBackup(file.bytes);
    if (decoded.fault) {
        return {{}, std::string(faultText(*decoded.fault))};
    }
    return {std::move(decoded.card), {}};
}

} // namespace

Result CardOperations::backupCard(const std::filesystem::path& path) {
    TransferWatch watch(box_);
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    takeCardSize(status);
    if (refusedForProtection(status, false)) {
        return Result::Failed;
    }
    std::vector<std::uint8_t> card;
    // Read twice: the backup's check sum would otherwise seal a wrong byte for the restore.
    const Result read = readChecked(
        status, true, ReadCare::Twice, card,
        {texts::kBackupRepliesUnmatched, texts::kReadsDifferOnBackup, texts::kUnableToBackUp});
    if (read != Result::Success) {
        return read;
    }
    if (const auto why = replaceFileAtomically(path, encodeCardBackup(card))) {
        errorWithHelp(formatText(texts::kUnableToSaveBackup, *why));
        return Result::Failed;
    }
    information(texts::kBackupDone);
    return Result::Success;
}

Result CardOperations::restoreCard(const std::filesystem::path& path) {
    // The whole file is checked before the box is asked anything.
    const LoadedBackup backup = loadBackup(path);
    if (!backup.refusal.empty()) {
        errorWithHelp(backup.refusal);
        return Result::Failed;
    }
    if (!confirm(texts::kConfirmRestore, false)) {
        return Result::Failed;
    }
    TransferWatch watch(box_);
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    takeCardSize(status);
    if (refusedForProtection(status, true)) {
        return Result::Failed;
    }
    if (backup.card.size() != cardSizeBytes(status.sizeCode)) {
        errorWithHelp(formatText(texts::kBackupWrongSize,
                                 std::string(cardSizeText(backup.card.size())),
                                 std::string(cardSizeText(cardSizeBytes(status.sizeCode)))));
        return Result::Failed;
    }
    // The header, with its size and protection, is the card's own: only the image area.
    const auto image = std::span<const std::uint8_t>(backup.card).subspan(kImageAddress);
    const Result written = writeChecked(status, image, texts::kUnableToRestore);
    if (written != Result::Success) {
        return written;
    }
    return finishWrite(texts::kRestoreDone);
}

} // namespace trimbelo
