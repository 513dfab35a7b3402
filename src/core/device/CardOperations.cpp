#include "device/CardOperations.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "device/BoxRequests.h"
#include "device/CardLayout.h"
#include "device/CardMessageHelp.h"
#include "device/CardWork.h"
#include "document/ConfigurationDocument.h"
#include "document/ProgramMap.h"

#include <array>
#include <string>
#include <vector>

namespace trimbelo {

namespace {

std::string withHelpLine(std::string_view text) {
    return std::string(text) + "\n" + std::string(texts::kHelpLine);
}

} // namespace

std::uint8_t sizeByteOf(CardFormat format) {
    switch (format) {
    case CardFormat::Kbit16:
        return kSizeByte16Kbit;
    case CardFormat::Kbit64:
        return kSizeByte64Kbit;
    case CardFormat::Kbit4:
    // A value outside the enumerators shares the 4 Kbit answer, so a size byte comes back for
    // whatever is passed.
    default:
        return kSizeByte4Kbit;
    }
}

Message cardMessage(std::string_view text, MessageIcon icon, MessageButtons buttons,
                    MessageAnswer defaultButton) {
    Message m;
    m.text = std::string(text);
    m.caption = std::string(texts::kAppTitle);
    m.icon = icon;
    m.buttons = buttons;
    m.defaultButton = defaultButton;
    // Help opens the message's own entry on the page of card messages.
    if (buttons == MessageButtons::OkHelp) {
        m.helpTopic = cardMessageHelpTopic(text);
    }
    return m;
}

Message errorWithHelpMessage(std::string_view text) {
    return cardMessage(withHelpLine(text), MessageIcon::Error, MessageButtons::OkHelp,
                       MessageAnswer::Ok);
}

CardOperations::CardOperations(BoxConnection& box, Prompter& prompter)
    : box_(box), prompter_(prompter) {}

void CardOperations::errorWithHelp(std::string_view text) {
    prompter_.show(errorWithHelpMessage(text));
}

// Offers the same buttons as errorWithHelp but leaves out the help line.
void CardOperations::plainError(std::string_view text) {
    prompter_.show(
        cardMessage(text, MessageIcon::Error, MessageButtons::OkHelp, MessageAnswer::Ok));
}

void CardOperations::warningWithHelp(std::string_view text) {
    prompter_.show(cardMessage(withHelpLine(text), MessageIcon::Warning, MessageButtons::OkHelp,
                               MessageAnswer::Ok));
}

void CardOperations::information(std::string_view text) {
    prompter_.show(
        cardMessage(text, MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok));
}

// An answer other than Yes counts as a refusal, whichever button was the default. Callers pass
// false for steps that overwrite data or lift a protection.
bool CardOperations::confirm(std::string_view text, bool defaultYes) {
    return prompter_.show(cardMessage(text, MessageIcon::Question, MessageButtons::YesNo,
                                      defaultYes ? MessageAnswer::Yes : MessageAnswer::No)) ==
           MessageAnswer::Yes;
}

void CardOperations::takeCardSize(const StatusRecord& status) {
    currentCardSize_ = cardSizeBytes(status.sizeCode);
}

// Without a runner the transfer runs at once on the calling thread. A runner must have finished
// the transfer before it returns, because the lambda handed to it refers to locals of the caller.
Result CardOperations::runTransfer(const std::function<Result()>& transfer) {
    return runner_ ? runner_(transfer) : transfer();
}

Result CardOperations::checkCardStatus(StatusRecord& status) {
    StatusRecord s;
    if (queryStatus(box_, s) != Result::Success) {
        errorWithHelp(texts::kUnableToCommunicate);
        return Result::Failed;
    }
    switch (s.cardState) {
    case kCardStateReady:
        status = s;
        return Result::Success;
    case kCardStateNone:
        errorWithHelp(texts::kNoCard);
        break;
    case kCardStateReading:
        plainError(texts::kStillReadingCard);
        break;
    case kCardStateNotFormatted:
        errorWithHelp(texts::kCardNotFormatted);
        break;
    // State codes without a case of their own end here and count as an unreadable card.
    default:
        errorWithHelp(texts::kUnableToReadCard);
        break;
    }
    return Result::Failed;
}

// Copy protection is tested first and blocks reads as well as writes, so a card with both
// protections shows just that message. Reads pass checkWrite as false: a card that is merely
// write-protected can still be read.
bool CardOperations::refusedForProtection(const StatusRecord& status, bool checkWrite) {
    if (status.copyProtected != 0) {
        errorWithHelp(texts::kCardCopyProtected);
        return true;
    }
    if (checkWrite && status.writeProtected != 0) {
        errorWithHelp(texts::kCardWriteProtected);
        return true;
    }
    return false;
}

ReplyCheck CardOperations::checkedTransfer(const StatusRecord& status, const TransferPass& pass) {
    ReplyCheck r = pass(false);
    if (r.ok() && box_.endWatch()) {
        return r;
    }
    if (r.result == Result::ReadsDiffer && box_.endWatch()) {
        return r; // the card's own answers disagreed; a shifted stream goes carefully again
    }
    if (!r.ok() && r.result != Result::RepliesUnmatched && r.result != Result::ReadsDiffer) {
        return r; // a failure the box reported is never hidden behind a repeat
    }
    box_.watchReplies(ReplyWatch::Careful);
    StatusRecord again;
    r = {queryStatus(box_, again), 0};
    if (r.ok() && !(again == status)) {
        r = {Result::RepliesUnmatched, 0};
    }
    if (r.ok()) {
        r = pass(true);
    }
    if (r.ok() && !box_.endWatch()) {
        r = {Result::RepliesUnmatched, 0};
    }
    box_.stopWatch();
    return r;
}

// The runner passes on just a Result, so the box's error byte travels in outcome, which the lambda
// fills by reference. The runner's return value then replaces outcome.result; if it returned
// without calling the transfer, the error byte would still be 0.
ReplyCheck CardOperations::runCheckedTransfer(const StatusRecord& status,
                                              const TransferPass& pass) {
    ReplyCheck outcome{Result::Failed, 0};
    outcome.result = runTransfer([&] {
        outcome = checkedTransfer(status, pass);
        return outcome.result;
    });
    return outcome;
}

// The error byte counts only together with ReplyDeviceError. That result with kErrorCardRemoved
// gets the card-removed text, the same result with a byte not named here gets other, and
// RepliesUnmatched gets unmatched whatever the byte.
void CardOperations::reportTransferFailure(const ReplyCheck& failure, std::string_view unmatched,
                                           std::string_view other) {
    const Result r = failure.result;
    if (r == Result::RepliesUnmatched) {
        errorWithHelp(unmatched);
    } else if (r == Result::ReplyDeviceError && failure.deviceErrorByte == kErrorCardRemoved) {
        errorWithHelp(texts::kCardRemoved);
    } else if (r == Result::ReplyDeviceError &&
               failure.deviceErrorByte == kErrorCardNotResponding) {
        errorWithHelp(texts::kCardStoppedResponding);
    } else {
        errorWithHelp(other);
    }
}

Result CardOperations::writeConfigurationToCard(ConfigurationDocument& doc) {
    if (!confirm(texts::kConfirmWriteCard, false)) {
        return Result::Failed;
    }
    TransferWatch watch(box_);
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    if (refusedForProtection(status, true)) {
        return Result::Failed;
    }
    auto image = allocate(kImageBufferSize);
    if (!image) {
        errorWithHelp(texts::kNoImageMemory);
        return Result::Failed;
    }
    ImageBuildInfo info;
    if (buildImage(status.sizeCode, *image, doc, &info) != Result::Success) {
        plainError(texts::kConfigurationTooLarge);
        return Result::Failed;
    }
    if (info.programMapTruncated) {
        prompter_.show(cardMessage(texts::kProgramMapTooLarge, MessageIcon::Warning,
                                   MessageButtons::Ok, MessageAnswer::Ok));
    }
    const Result written = writeChecked(status, *image, texts::kUnableToWriteCard);
    image.reset();
    if (written != Result::Success) {
        return written;
    }
    const Result finished = finishWrite(texts::kWriteCardDone);
    if (finished == Result::Success) {
        takeCardSize(status);
    }
    return finished;
}

Result CardOperations::finishWrite(std::string_view done) {
    if (selectConfiguration(box_, kConfigurationFirst) != Result::Success) {
        errorWithHelp(texts::kUnableToSelectConfiguration);
        return Result::Failed;
    }
    if (!kept()) {
        return Result::Failed;
    }
    information(done);
    return Result::Success;
}

void CardOperations::progress(TransferPhase phase, int block, int blocks) const {
    // Calling an empty std::function would throw, and setting a progress callback is optional.
    if (progress_) {
        progress_(phase, block, blocks);
    }
}

Result CardOperations::writeChecked(const StatusRecord& status, std::span<const std::uint8_t> image,
                                    std::string_view unableToWrite) {
    auto readBack = allocate(imageAreaSize(status.sizeCode));
    if (!readBack) {
        errorWithHelp(texts::kNoImageMemory);
        return Result::Failed;
    }
    // A careful run reads back even without verify: a second writer in step with this one
    // leaves a card that holds only one writer's blocks.
    bool readBackDone = false;
    const ReplyCheck written = runCheckedTransfer(status, [&](bool careful) {
        ReplyCheck r = writeImage(box_, status.sizeCode, image,
                                  [this](int n, int m) { progress(TransferPhase::Writing, n, m); });
        readBackDone = r.ok() && (verify_ || careful);
        if (readBackDone) {
            r = readImage(box_, status.sizeCode, *readBack,
                          [this](int n, int m) { progress(TransferPhase::Verifying, n, m); });
        }
        return r;
    });
    if (!written.ok()) {
        reportTransferFailure(written, texts::kWriteRepliesUnmatched, unableToWrite);
        return written.result == Result::RepliesUnmatched ? written.result : Result::Failed;
    }
    // Compared only once every reply of the read-back is known to be its request's.
    if (readBackDone) {
        if (const auto at = firstDifference(status.sizeCode, image, *readBack)) {
            const auto address = static_cast<int>(*at); // in hex too, as the monitor shows it
            errorWithHelp(formatText(texts::kCardDoesNotHoldWritten, address, address));
            return Result::Failed;
        }
    }
    return Result::Success;
}

Result CardOperations::readChecked(const StatusRecord& status, bool wholeCard, ReadCare care,
                                   std::vector<std::uint8_t>& out, const ReadTexts& words) {
    auto buffer =
        allocate(wholeCard ? cardSizeBytes(status.sizeCode) : imageAreaSize(status.sizeCode));
    if (!buffer) {
        errorWithHelp(texts::kNoImageMemory);
        return Result::Failed;
    }
    const auto reading = [this](int n, int m) { progress(TransferPhase::Reading, n, m); };
    std::size_t differentAt = 0;
    const ReplyCheck read = runCheckedTransfer(status, [&](bool) -> ReplyCheck {
        const CardRead r = wholeCard ? readCard(box_, status.sizeCode, *buffer, reading, care)
                                     : readImage(box_, status.sizeCode, *buffer, reading, care);
        differentAt = r.differentAt;
        return r;
    });
    if (read.result == Result::ReadsDiffer) {
        const auto address = static_cast<int>(differentAt);
        errorWithHelp(formatText(words.readsDiffer, address, address));
        return read.result;
    }
    if (!read.ok()) {
        reportTransferFailure(read, words.unmatched, words.unableToRead);
        return read.result == Result::RepliesUnmatched ? read.result : Result::Failed;
    }
    out = std::move(*buffer);
    return Result::Success;
}

Result CardOperations::readConfigurationFromCard(ConfigurationDocument& doc,
                                                 const DescribeSockets& describe) {
    // Read into a copy: a read that fails in any way leaves doc, its name and its
    // modified state as they were, so that a Write after it cannot put an empty
    // configuration on the card.
    ConfigurationDocument read = doc;
    const Result r = readInto(read, describe);
    if (r == Result::Success) {
        doc = std::move(read);
    }
    return r;
}

Result CardOperations::readInto(ConfigurationDocument& doc, const DescribeSockets& describe) {
    newConfiguration(doc);
    TransferWatch watch(box_);
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    if (refusedForProtection(status, false)) {
        return Result::Failed;
    }
    std::vector<std::uint8_t> image;
    const Result read =
        readChecked(status, false, carefulReading_ ? ReadCare::Twice : ReadCare::Once, image,
                    {texts::kReadRepliesUnmatched, texts::kReadsDifferOnRead,
                     texts::kUnableToReadConfiguration});
    if (read != Result::Success) {
        return read;
    }
    const Result parsed = parseImage(status.sizeCode, image, doc);
    image.clear();
    if (parsed != Result::Success && parsed != Result::CardUnsupportedBlocks) {
        if (parsed == Result::NoConfigurationOnCard) {
            errorWithHelp(texts::kNoConfigurationOnCard);
        } else if (parsed == Result::ConfigurationPastCardEnd) {
            errorWithHelp(texts::kUnexpectedCardEnd);
        } else {
            errorWithHelp(texts::kConfigurationCorrupt);
        }
        return Result::Failed;
    }
    if (parsed == Result::CardUnsupportedBlocks) {
        warningWithHelp(texts::kUnsupportedOnCard);
    }
    if (parseProgramMap(doc) != Result::Success) {
        warningWithHelp(texts::kUnsupportedBlockData);
    }
    information(texts::kReadCardDone);
    takeCardSize(status);
    doc.currentFileName = std::string(texts::kFromMemoryCard);
    doc.modified = 0;
    doc.title.assign(texts::kReadCardTitle);
    doc.description.assign(texts::kReadCardDescription);
    if (describe) {
        describe(doc);
    }
    return Result::Success;
}

Result CardOperations::formatCard(FormatChooser& chooser) {
    information(texts::kRemoveCardForFormat);
    if (selectConfiguration(box_, kConfigurationNone) != Result::Success) {
        errorWithHelp(texts::kUnableToCommunicate);
        return Result::Failed;
    }
    information(texts::kInsertCardForFormat);
    StatusRecord status;
    // checkCardStatus is not used because it turns down an unformatted card, which must be
    // accepted here. Of the card states, just none and reading stop the format. The query follows
    // the second prompt, so it describes the card present after that prompt.
    if (queryStatus(box_, status) != Result::Success) {
        errorWithHelp(texts::kUnableToCommunicate);
        return Result::Failed;
    }
    if (status.cardState == kCardStateNone) {
        errorWithHelp(texts::kNoCard);
        return Result::Failed;
    }
    if (status.cardState == kCardStateReading) {
        plainError(texts::kStillReadingCard);
        return Result::Failed;
    }
    // Recorded before the chooser opens, so a cancelled format still leaves the size the status
    // reported.
    takeCardSize(status);
    const auto format = chooser.chooseFormat();
    if (!format) {
        return Result::Failed;
    }
    if (!confirm(texts::kConfirmFormat, false)) {
        return Result::Failed;
    }
    // Value-initialised, so the header bytes not set below go to the card as 0. The size byte
    // comes from the user's choice, not from the status: choosing Kbit64 stores kSizeByte64Kbit.
    std::array<std::uint8_t, kCardHeaderSize> header{};
    header[0] = kCardHeaderId;
    header[1] = kCardHeaderLength;
    header[kCardHeaderSizeByteOffset] = sizeByteOf(*format);
    Result r = writeMemory(box_, kCardHeaderAddress, header).result;
    // The mark goes over the first image byte once the header is written; the rest of the image
    // area is not touched. A failed header write skips this step, and its code is the one
    // returned.
    if (r == Result::Success) {
        const std::uint8_t mark = kNoConfigurationMark;
        r = writeMemory(box_, kImageAddress, {&mark, 1}).result;
    }
    if (r != Result::Success) {
        errorWithHelp(texts::kUnableToFormat);
        return r;
    }
    // Replaces the kConfigurationNone selected at the start. The card has been written by now, so
    // a failure here does not mean that the old header is still there.
    if (selectConfiguration(box_, kConfigurationFirst) != Result::Success) {
        errorWithHelp(texts::kUnableToCommunicate);
        return Result::Failed;
    }
    if (!kept()) {
        return Result::Failed;
    }
    prompter_.show(cardMessage(texts::kCardFormatted, MessageIcon::None, MessageButtons::Ok,
                               MessageAnswer::Ok));
    return Result::Success;
}

Result CardOperations::eraseCard() {
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    takeCardSize(status);
    if (refusedForProtection(status, true)) {
        return Result::Failed;
    }
    // The second question appears only after Yes to the first, and both default to No.
    if (!confirm(texts::kConfirmErase, false) || !confirm(texts::kConfirmEraseAgain, false)) {
        return Result::Failed;
    }
    const std::uint8_t mark = kNoConfigurationMark;
    // Erasing changes one byte: byte 0 of the image gets the mark that writeImage also uses while
    // an image is unfinished. The other bytes of the old configuration stay on the card.
    const Result r = writeMemory(box_, kImageAddress, {&mark, 1}).result;
    if (r != Result::Success) {
        errorWithHelp(texts::kUnableToErase);
    }
    return r;
}

Result CardOperations::toggleWriteProtect() {
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    takeCardSize(status);
    const bool protect = status.writeProtected == 0;
    // protect doubles as the default answer: adding the protection defaults to Yes, taking it away
    // to No.
    if (!confirm(protect ? texts::kApplyWriteProtection : texts::kRemoveWriteProtection, protect)) {
        return Result::Failed;
    }
    // Both protections share one byte, so the copy bit has to be carried over or this change would
    // clear it. A card with just copy protection gets both bits; toggling again leaves
    // kCopyProtectBit alone.
    const std::uint8_t protection = static_cast<std::uint8_t>(
        (protect ? kWriteProtectBit : 0) | (status.copyProtected != 0 ? kCopyProtectBit : 0));
    const Result r = writeMemory(box_, kProtectionAddress, {&protection, 1}).result;
    if (r != Result::Success) {
        errorWithHelp(texts::kUnableToChangeWriteProtect);
    }
    return r;
}

Result CardOperations::toggleCopyProtect() {
    StatusRecord status;
    if (checkCardStatus(status) != Result::Success) {
        return Result::Failed;
    }
    takeCardSize(status);
    // refusedForProtection would also turn down a copy-protected card, and then its protection
    // could not be removed here, so just the write protection is tested.
    if (status.writeProtected != 0) {
        errorWithHelp(texts::kCardWriteProtected);
        return Result::Failed;
    }
    const bool protect = status.copyProtected == 0;
    if (!confirm(protect ? texts::kApplyCopyProtection : texts::kRemoveCopyProtection, protect)) {
        return Result::Failed;
    }
    // The write bit can be left out, since a write-protected card was refused above.
    const std::uint8_t protection = protect ? kCopyProtectBit : 0;
    const Result r = writeMemory(box_, kProtectionAddress, {&protection, 1}).result;
    if (r != Result::Success) {
        errorWithHelp(texts::kUnableToChangeCopyProtect);
    }
    return r;
}

} // namespace trimbelo
