#pragma once

#include "common/ResultCodes.h"
#include "device/BoxAccess.h"
#include "device/CardOperations.h"

#include <QFuture>
#include <QObject>
#include <QThreadPool>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace trimbelo {
class BoxConnection;
struct ConfigurationDocument;
} // namespace trimbelo

namespace trimbelo::gui {

class InputBlocker;
class TransferProgressDialog;

// The Programming menu's card operations. Each runs on the GUI thread, where every message,
// the FORMAT dialog and every change to the document happen; only the block transfer of a
// write or read runs on a worker thread, while a progress dialog shows block n of m and
// keeps the window repainting. Input to the main window is held back and the communication
// cursor is up for the whole operation.
class CardCommands : public QObject {
    Q_OBJECT
public:
    using DialogRunner = std::function<int(QDialog&)>;
    using StatusAnswer = std::optional<StatusRecord>;

    // access, when given, holds the box for each operation (HeldBox).
    CardCommands(QWidget* window, BoxConnection& box, Prompter& prompter, DialogRunner runDialog,
                 BoxAccess* access = nullptr);
    ~CardCommands() override;

    Result writeConfigurationToCard(ConfigurationDocument& doc);
    Result readConfigurationFromCard(ConfigurationDocument& doc);
    Result formatCard();
    Result eraseCard();
    Result toggleWriteProtect();
    Result toggleCopyProtect();
    // Programming, Back Up Card... and Restore Card..., once the file is chosen.
    Result backupCard(const std::filesystem::path& path);
    Result restoreCard(const std::filesystem::path& path);
    // Setup, Verify After Writing.
    void setVerifyAfterWriting(bool verify) { operations_.setVerifyAfterWriting(verify); }
    bool verifyAfterWriting() const { return operations_.verifyAfterWriting(); }
    void setCarefulReading(bool careful) { operations_.setCarefulReading(careful); }
    bool carefulReading() const { return operations_.carefulReading(); }

    // Asks the box for its status on the worker, the box held meanwhile; the answer is
    // nothing when the box does not answer, is another program's or is busy with one of
    // ours. The window takes no input until the answer is there.
    QFuture<StatusAnswer> askStatus();

    std::size_t currentCardSize() const { return operations_.currentCardSize(); }
    // An operation or a status question is under way.
    bool busy() const { return busy_; }

Q_SIGNALS:
    // The operation or the status question has ended (the main window finishes a
    // deferred minimise).
    void finished();

private:
    class DialogFormatChooser;

    Result run(const std::function<Result()>& operation);
    Result runTransfer(const std::function<Result()>& transfer);
    // tell: say finished (not while this is being destroyed).
    void endStatusQuestion(bool tell);

    QWidget* window_;
    Prompter& prompter_;
    BoxConnection& box_;
    BoxAccess* access_;
    CardOperations operations_;
    std::optional<HeldBox> held_;
    DialogRunner runDialog_;
    TransferProgressDialog* progress_ = nullptr;
    bool busy_ = false;
    std::unique_ptr<InputBlocker> statusBlocker_;
    // One worker: a transfer or a status question, never both.
    QThreadPool worker_;
};

} // namespace trimbelo::gui
