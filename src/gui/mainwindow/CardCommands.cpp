#include "mainwindow/CardCommands.h"

#include "device/BoxRequests.h"
#include "dialogs/FormatDialog.h"
#include "dialogs/TransferProgressDialog.h"
#include "mainwindow/BackgroundTask.h"
#include "mainwindow/InputBlocker.h"
#include "widgets/Cursors.h"

#include <QApplication>
#include <QFutureWatcher>

namespace trimbelo::gui {

// The FORMAT dialog.
class CardCommands::DialogFormatChooser : public FormatChooser {
public:
    explicit DialogFormatChooser(CardCommands& owner) : owner_(owner) {}

    // Called by formatCard from within run(), while the communication cursor is up. The arrow is
    // pushed on top of it for the dialog, and the matching restore brings the communication cursor
    // back.
    std::optional<CardFormat> chooseFormat() override {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        FormatDialog dialog(owner_.window_);
        const int result = owner_.runDialog_ ? owner_.runDialog_(dialog) : dialog.exec();
        QApplication::restoreOverrideCursor();
        if (result != QDialog::Accepted) {
            return std::nullopt;
        }
        // A size that is neither 64 nor 16 Kbit counts as 4 Kbit.
        return dialog.chosenSize() == kCardSize64Kbit   ? CardFormat::Kbit64
               : dialog.chosenSize() == kCardSize16Kbit ? CardFormat::Kbit16
                                                        : CardFormat::Kbit4;
    }

private:
    CardCommands& owner_;
};

CardCommands::CardCommands(QWidget* window, BoxConnection& box, Prompter& prompter,
                           DialogRunner runDialog, BoxAccess* access)
    : QObject(window), window_(window), prompter_(prompter), box_(box), access_(access),
      operations_(box, prompter), runDialog_(std::move(runDialog)) {
    worker_.setMaxThreadCount(1);
    if (access != nullptr) {
        // One window a run: a read-only card file is told of once.
        held_.emplace(*access, prompter_, true);
    }
    operations_.setTransferRunner(
        [this](const std::function<Result()>& transfer) { return runTransfer(transfer); });
}

CardCommands::~CardCommands() {
    // A status question still on its way uses the box, which outlives this.
    worker_.waitForDone();
    // The blocker is still set when the watcher's signal has not been handled. The cursor, the
    // held box and busy_ are then released here, without finished.
    if (statusBlocker_) {
        endStatusQuestion(false);
    }
}

Result CardCommands::runTransfer(const std::function<Result()>& transfer) {
    if (progress_ == nullptr) {
        progress_ = new TransferProgressDialog(window_);
    }
    TransferProgressDialog* progress = progress_;
    progress->reset();
    progress->setLabelText({});
    progress->setRange(0, 0);
    // Counts come from the worker; each is shown whole, text and bar together.
    operations_.setProgress([progress](TransferPhase phase, int block, int blocks) {
        QMetaObject::invokeMethod(
            progress,
            [progress, phase, block, blocks] { progress->showBlock(block, blocks, phase); },
            Qt::QueuedConnection);
    });
    const Result result = runAccessedTransfer(access_, [&] {
        return progress->runUntilDone(runInBackground<Result>(worker_, transfer));
    });
    operations_.setProgress({});
    return result;
}

Result CardCommands::run(const std::function<Result()>& operation) {
    // An operation's dialogs keep the event loop running, so a second request can arrive in the
    // middle of one. It is refused without a message and without finished.
    if (busy_) {
        return Result::Failed;
    }
    busy_ = true;
    Result result = Result::Failed;
    {
        // Scoped so that input is free again before busy_ falls and finished is sent.
        InputBlocker blocker(window_);
        QApplication::setOverrideCursor(commsCursor());
        result = held_ ? held_->run(operation, &operations_) : operation();
        QApplication::restoreOverrideCursor();
    }
    busy_ = false;
    Q_EMIT finished();
    return result;
}

QFuture<CardCommands::StatusAnswer> CardCommands::askStatus() {
    // A box busy with another program's operation is not asked: it reads as no answer.
    if (busy_ || (access_ != nullptr && access_->begin())) {
        // begin() is reached only when busy_ is false; a true result means the box was not
        // obtained. This way out sends no finished, and end() is not called.
        return QtFuture::makeReadyFuture(StatusAnswer{});
    }
    busy_ = true;
    statusBlocker_ = std::make_unique<InputBlocker>(window_);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    BoxConnection& box = box_;
    QFuture<StatusAnswer> answer = runInBackground<StatusAnswer>(worker_, [&box]() -> StatusAnswer {
        StatusRecord status;
        if (!isSuccess(queryStatus(box, status))) {
            return std::nullopt;
        }
        return status;
    });
    auto* watcher = new QFutureWatcher<StatusAnswer>(this);
    connect(watcher, &QFutureWatcher<StatusAnswer>::finished, this, [this, watcher] {
        watcher->deleteLater();
        endStatusQuestion(true);
    });
    // Set after the connection is made, so that an answer already there still reaches the slot.
    watcher->setFuture(answer);
    return answer;
}

void CardCommands::endStatusQuestion(bool tell) {
    if (access_ != nullptr) {
        access_->end();
    }
    QApplication::restoreOverrideCursor();
    statusBlocker_.reset();
    busy_ = false;
    if (tell) {
        Q_EMIT finished();
    }
}

Result CardCommands::writeConfigurationToCard(ConfigurationDocument& doc) {
    // run() returns only when the operation has ended, so doc may be captured by reference.
    return run([this, &doc] { return operations_.writeConfigurationToCard(doc); });
}

Result CardCommands::readConfigurationFromCard(ConfigurationDocument& doc) {
    return run([this, &doc] { return operations_.readConfigurationFromCard(doc); });
}

Result CardCommands::formatCard() {
    return run([this] {
        DialogFormatChooser chooser(*this);
        return operations_.formatCard(chooser);
    });
}

Result CardCommands::eraseCard() {
    return run([this] { return operations_.eraseCard(); });
}

Result CardCommands::toggleWriteProtect() {
    return run([this] { return operations_.toggleWriteProtect(); });
}

Result CardCommands::toggleCopyProtect() {
    return run([this] { return operations_.toggleCopyProtect(); });
}

Result CardCommands::backupCard(const std::filesystem::path& path) {
    return run([this, &path] { return operations_.backupCard(path); });
}

Result CardCommands::restoreCard(const std::filesystem::path& path) {
    return run([this, &path] { return operations_.restoreCard(path); });
}

} // namespace trimbelo::gui
