#include "mainwindow/CardCommands.h"

#include "dialogs/FormatDialog.h"
#include "dialogs/TransferProgressDialog.h"
#include "mainwindow/InputBlocker.h"
#include "widgets/Cursors.h"

#include <QApplication>
#include <QEventLoop>
#include <QThread>

namespace trimbelo::gui {

// The FORMAT dialog, shown on the GUI thread for the worker.
class CardCommands::DialogFormatChooser : public FormatChooser {
public:
    explicit DialogFormatChooser(CardCommands& owner) : owner_(owner) {}

    std::optional<CardFormat> chooseFormat() override {
        std::optional<CardFormat> chosen;
        runOnGuiThread(&owner_, [this, &chosen] {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            FormatDialog dialog(owner_.window_);
            const int result = owner_.runDialog_ ? owner_.runDialog_(dialog) : dialog.exec();
            QApplication::restoreOverrideCursor();
            if (result == QDialog::Accepted) {
                chosen = dialog.chosenSize() == kCardSize64Kbit   ? CardFormat::Kbit64
                         : dialog.chosenSize() == kCardSize16Kbit ? CardFormat::Kbit16
                                                                  : CardFormat::Kbit4;
            }
        });
        return chosen;
    }

private:
    CardCommands& owner_;
};

CardCommands::CardCommands(QWidget* window, BoxConnection& box, Prompter& prompter,
                           DialogRunner runDialog, BoxAccess* access)
    : QObject(window), window_(window), prompter_(prompter, this), operations_(box, prompter_),
      runDialog_(std::move(runDialog)) {
    if (access != nullptr) {
        // One window a run: a read-only card file is told of once.
        held_.emplace(*access, prompter_, true);
    }
}

CardCommands::~CardCommands() = default;

void CardCommands::showProgress(int block, int blocks, bool writing) {
    if (progress_ == nullptr) {
        progress_ = new TransferProgressDialog(window_);
    }
    progress_->showBlock(block, blocks, writing);
    if (!progress_->isVisible()) {
        progress_->show();
    }
    // The transfer is over with its last block; what follows are messages.
    if (block >= blocks) {
        progress_->hide();
    }
}

Result CardCommands::run(const std::function<Result()>& operation, bool writing) {
    if (busy_) {
        return Result::Failed;
    }
    busy_ = true;
    operations_.setProgress([this, writing](int block, int blocks) {
        QMetaObject::invokeMethod(
            this, [this, block, blocks, writing] { showProgress(block, blocks, writing); },
            Qt::QueuedConnection);
    });
    Result result = Result::Failed;
    {
        InputBlocker blocker(window_);
        QApplication::setOverrideCursor(commsCursor());
        QEventLoop loop;
        QThread* worker = QThread::create(
            [&] { result = held_ ? held_->run(operation, &operations_) : operation(); });
        connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        worker->wait();
        delete worker;
        // Progress notices still queued belong to the transfer that has ended.
        QApplication::sendPostedEvents(this, QEvent::MetaCall);
        QApplication::restoreOverrideCursor();
    }
    if (progress_ != nullptr) {
        progress_->hide();
    }
    operations_.setProgress({});
    busy_ = false;
    Q_EMIT finished();
    return result;
}

Result CardCommands::writeConfigurationToCard(ConfigurationDocument& doc) {
    return run([this, &doc] { return operations_.writeConfigurationToCard(doc); }, true);
}

Result CardCommands::readConfigurationFromCard(ConfigurationDocument& doc) {
    return run([this, &doc] { return operations_.readConfigurationFromCard(doc); }, false);
}

Result CardCommands::formatCard() {
    return run(
        [this] {
            DialogFormatChooser chooser(*this);
            return operations_.formatCard(chooser);
        },
        true);
}

Result CardCommands::eraseCard() {
    return run([this] { return operations_.eraseCard(); }, true);
}

Result CardCommands::toggleWriteProtect() {
    return run([this] { return operations_.toggleWriteProtect(); }, true);
}

Result CardCommands::toggleCopyProtect() {
    return run([this] { return operations_.toggleCopyProtect(); }, true);
}

} // namespace trimbelo::gui
