#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"
#include "device/BoxConnection.h"
#include "device/CardImage.h"
#include "device/CardTransfer.h"
#include "device/Protocol.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace trimbelo {

struct ConfigurationDocument;

// The card sizes the FORMAT dialog offers.
enum class CardFormat { Kbit4, Kbit16, Kbit64 };

// The size byte a format writes at card address 2.
std::uint8_t sizeByteOf(CardFormat format);

// The FORMAT dialog: the GUI shows it ("4 Kbit" selected when it opens), the CLI answers
// from its argument, tests from a value. Nothing when cancelled.
class FormatChooser {
public:
    virtual ~FormatChooser() = default;
    virtual std::optional<CardFormat> chooseFormat() = 0;
};

// Rewrites the socket descriptions of a configuration read from the card (each editor's
// Describe); the caller has the editor models.
using DescribeSockets = std::function<void(ConfigurationDocument&)>;

// A message box of the card operations, captioned with the application's title.
Message cardMessage(std::string_view text, MessageIcon icon, MessageButtons buttons,
                    MessageAnswer defaultButton);

// The box of a card error that the help explains further: the text, then the help line,
// with OK and Help.
Message errorWithHelpMessage(std::string_view text);

// The six operations of the Programming menu on the card in the box, each a dialogue
// through the prompter around a few exchanges. Each gives Success when it completed,
// otherwise a failure code (Failed when the user declined or a message was shown; the
// protocol code where a write to the card failed in format, erase and the protection
// changes). Every message is shown where it arises.
class CardOperations {
public:
    CardOperations(BoxConnection& box, Prompter& prompter);

    // The card size the usage gauge is measured against: 2048 at start, then the size of
    // the last ready card an operation saw.
    std::size_t currentCardSize() const { return currentCardSize_; }
    // Block n of m of the write and read transfers (on the thread that runs the transfer).
    void setProgress(PhaseProgress progress) { progress_ = std::move(progress); }
    // Whether a write reads the card back and compares it with what was sent (on at start).
    void setVerifyAfterWriting(bool verify) { verify_ = verify; }
    bool verifyAfterWriting() const { return verify_; }

    // Whether a read takes every block twice and compares (off at start); backups always do.
    void setCarefulReading(bool careful) { carefulReading_ = careful; }
    bool carefulReading() const { return carefulReading_; }

    // Runs the block transfer of a write or read. By default it runs at once; the GUI runs
    // it on a worker thread while its progress dialog shows, so that every prompt of the
    // operation stays on the calling thread, before or after the transfer.
    using TransferRunner = std::function<Result(const std::function<Result()>& transfer)>;
    void setTransferRunner(TransferRunner runner) { runner_ = std::move(runner); }

    // Asked before an operation that changed the card says it is done (the virtual box
    // keeps its card in a file); false fails the operation there, without a message of its
    // own: the caller says why (HeldBox).
    using Commit = std::function<bool()>;
    void setCommit(Commit commit) { commit_ = std::move(commit); }

    // Write and read report success only when every reply of the transfer is shown to be
    // its request's (BoxConnection's watch); RepliesUnmatched when it cannot be.
    Result writeConfigurationToCard(ConfigurationDocument& doc);
    // Reads the card into a new configuration that replaces doc on success only: every
    // failure leaves doc as it was. On success doc has the read title and description,
    // currentFileName "From Memory Card", modified 0, and describe (when given) has
    // rewritten its socket descriptions.
    Result readConfigurationFromCard(ConfigurationDocument& doc,
                                     const DescribeSockets& describe = {});
    Result formatCard(FormatChooser& chooser);
    Result eraseCard();
    Result toggleWriteProtect();
    Result toggleCopyProtect();

    // The card's whole memory, header and image, to a backup file at path (saved
    // atomically); a copy-protected card is refused as a read is.
    Result backupCard(const std::filesystem::path& path);
    // A backup file back to the card: checked whole before anything is sent, the image area
    // only (the header is the card's own), after a confirmation, verified as a write is.
    // Refuses a protected card and a backup of another card size.
    Result restoreCard(const std::filesystem::path& path);

    // The status query that opens every operation but format, with its messages; the
    // status only on Success.
    Result checkCardStatus(StatusRecord& status);

private:
    void errorWithHelp(std::string_view text);
    void plainError(std::string_view text);
    void warningWithHelp(std::string_view text);
    void information(std::string_view text);
    bool confirm(std::string_view text, bool defaultYes);
    // The protection refusal of write, erase and copy protection; true when refused.
    bool refusedForProtection(const StatusRecord& status, bool checkWrite);
    // unmatched for RepliesUnmatched, other for a failure without a message of its own.
    void reportTransferFailure(const ReplyCheck& failure, std::string_view unmatched,
                               std::string_view other);
    // Runs pass (the blocks of a transfer) under the fast watch begun before the status
    // query; when its replies cannot be shown to be their requests', once more carefully,
    // after the status is asked again (and must be the same). RepliesUnmatched when that is
    // not clean either; a failure the box reported is given as it came.
    // A pass is told whether it is the careful one.
    using TransferPass = std::function<ReplyCheck(bool careful)>;
    ReplyCheck checkedTransfer(const StatusRecord& status, const TransferPass& pass);
    // checkedTransfer through the transfer runner.
    ReplyCheck runCheckedTransfer(const StatusRecord& status, const TransferPass& pass);
    Result readInto(ConfigurationDocument& doc, const DescribeSockets& describe);
    // Writes image to the card's image area, then (when verify_ is on) reads it back and
    // compares; every failure is shown here (unableToWrite for one without words of its
    // own). Success, RepliesUnmatched or Failed.
    Result writeChecked(const StatusRecord& status, std::span<const std::uint8_t> image,
                        std::string_view unableToWrite);
    // After an image written to the card: selects the first configuration, keeps the
    // card's new contents and says done. Success, or Failed with the reason shown.
    Result finishWrite(std::string_view done);
    void progress(TransferPhase phase, int block, int blocks) const;
    // The words of a read's failures: replies not matched, two readings that disagree
    // (with the address), any other.
    struct ReadTexts {
        std::string_view unmatched;
        std::string_view readsDiffer;
        std::string_view unableToRead;
    };
    // Reads the image area (with wholeCard the card's whole memory) into out, once or
    // twice; every failure is shown here. Success, RepliesUnmatched, ReadsDiffer or Failed.
    Result readChecked(const StatusRecord& status, bool wholeCard, ReadCare care,
                       std::vector<std::uint8_t>& out, const ReadTexts& words);
    void takeCardSize(const StatusRecord& status);
    Result runTransfer(const std::function<Result()>& transfer);
    bool kept() const { return !commit_ || commit_(); }

    BoxConnection& box_;
    Prompter& prompter_;
    PhaseProgress progress_;
    bool verify_ = true;
    bool carefulReading_ = false;
    TransferRunner runner_;
    Commit commit_;
    std::size_t currentCardSize_ = kCardSize16Kbit;
};

} // namespace trimbelo
