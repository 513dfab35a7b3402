#include "mainwindow/CardSafety.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "dialogs/TransferProgressDialog.h"
#include "help/HelpTopics.h"
#include "mainwindow/BackgroundTask.h"
#include "mainwindow/CardCommands.h"
#include "mainwindow/Commands.h"
#include "mainwindow/FoundBoxPorts.h"
#include "mainwindow/MainMenu.h"
#include "settings/SettingNames.h"
#include "settings/SettingsStore.h"
#include "shared/HelpTopic.h"
#include "shared/UiText.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>

namespace trimbelo::gui {

namespace {

std::optional<std::string> askForBackupFile(QWidget* owner, bool save) {
    const QString filter = ui(texts::kBackupFileFilter);
    QString path;
    if (save) {
        path = QFileDialog::getSaveFileName(owner, ui(texts::kBackUpCaption), QString(), filter);
        if (!path.isEmpty() && !path.contains(QLatin1Char('.'))) {
            path += QString::fromLatin1(texts::kBackupFileSuffix.data(),
                                        static_cast<int>(texts::kBackupFileSuffix.size()));
        }
    } else {
        path = QFileDialog::getOpenFileName(owner, ui(texts::kRestoreCaption), QString(), filter);
    }
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

} // namespace

// The list of the boxes that answered.
class CardSafety::DialogBoxChooser : public BoxChooser {
public:
    explicit DialogBoxChooser(CardSafety& owner) : owner_(owner) {}

    std::optional<std::size_t> chooseBox(const std::string& prompt,
                                         const std::vector<std::string>& entries) override {
        QInputDialog dialog(owner_.window_);
        dialog.setObjectName(QStringLiteral("chooseBox"));
        dialog.setWindowTitle(ui(texts::kFindCaption));
        setHelpTopic(&dialog, QString::fromLatin1(help::kFindBox));
        dialog.setLabelText(fromUtf8(prompt));
        QStringList items;
        for (const std::string& e : entries) {
            items << fromUtf8(e);
        }
        dialog.setComboBoxItems(items);
        dialog.setComboBoxEditable(false);
        dialog.setTextValue(items.value(0));
        if (owner_.runDialog(dialog) != QDialog::Accepted) {
            return std::nullopt;
        }
        const auto at = items.indexOf(dialog.textValue());
        return at < 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(at));
    }

private:
    CardSafety& owner_;
};

CardSafety::CardSafety(QWidget* window, MainMenu& menu, Prompter& prompter, SettingsStore* settings,
                       CardCommands* cards, FoundBoxPorts* ports,
                       std::function<void()> devicesChosen, Seams seams)
    : QObject(window), window_(window), menu_(menu), prompter_(prompter), settings_(settings),
      cards_(cards), ports_(ports), devicesChosen_(std::move(devicesChosen)),
      seams_(std::move(seams)) {
    worker_.setMaxThreadCount(1);
    if (cards_ != nullptr && settings_ != nullptr) {
        cards_->setVerifyAfterWriting(
            settings_->readNumber(settings::kVerifyAfterWriting).value_or(1) != 0);
    }
}

CardSafety::~CardSafety() {
    worker_.waitForDone();
}

void CardSafety::addMenuItems() {
    if (verifyAction_ != nullptr) {
        return;
    }
    using namespace command;
    QMenu* setup = menu_.setupMenu();
    setup->addSeparator();
    menu_.addCommand(setup, kFindBox, ui(texts::kMenuFindBox), QStringLiteral("actionFindBox"));
    verifyAction_ = menu_.addCommand(setup, kVerifyAfterWriting, ui(texts::kMenuVerifyAfterWriting),
                                     QStringLiteral("actionVerifyAfterWriting"));
    verifyAction_->setCheckable(true);
    verifyAction_->setChecked(cards_ == nullptr || cards_->verifyAfterWriting());
    if (auto* programming = window_->findChild<QMenu*>(QStringLiteral("menuProgramming"))) {
        programming->addSeparator();
        menu_.addCommand(programming, kBackUpCard, ui(texts::kMenuBackUpCard),
                         QStringLiteral("actionBackUpCard"));
        menu_.addCommand(programming, kRestoreCard, ui(texts::kMenuRestoreCard),
                         QStringLiteral("actionRestoreCard"));
    }
}

bool CardSafety::run(int command) {
    switch (command) {
    case command::kFindBox:
        findBox();
        return true;
    case command::kVerifyAfterWriting:
        toggleVerify();
        return true;
    case command::kBackUpCard:
        backUp();
        return true;
    case command::kRestoreCard:
        restore();
        return true;
    default:
        return false;
    }
}

int CardSafety::runDialog(QDialog& dialog) {
    return seams_.runDialog ? seams_.runDialog(dialog) : dialog.exec();
}

std::optional<std::string> CardSafety::chooseFile(bool save) {
    return seams_.chooseBackupFile ? seams_.chooseBackupFile(save)
                                   : askForBackupFile(window_, save);
}

void CardSafety::toggleVerify() {
    if (cards_ == nullptr) {
        return;
    }
    const bool verify = !cards_->verifyAfterWriting();
    cards_->setVerifyAfterWriting(verify);
    if (settings_ != nullptr) {
        settings_->writeNumber(settings::kVerifyAfterWriting, verify ? 1 : 0);
    }
    if (verifyAction_ != nullptr) {
        verifyAction_->setChecked(verify);
    }
}

void CardSafety::backUp() {
    if (cards_ == nullptr || cards_->busy()) {
        return;
    }
    if (const auto path = chooseFile(true)) {
        cards_->backupCard(*path);
    }
}

void CardSafety::restore() {
    if (cards_ == nullptr || cards_->busy()) {
        return;
    }
    if (const auto path = chooseFile(false)) {
        cards_->restoreCard(*path);
    }
}

void CardSafety::findBox() {
    if (ports_ == nullptr || searching_ || (cards_ != nullptr && cards_->busy())) {
        return;
    }
    searching_ = true;
    TransferProgressDialog progress(window_);
    progress.setObjectName(QStringLiteral("findProgress"));
    setHelpTopic(&progress, QString::fromLatin1(help::kFindBox));
    progress.setLabelText(ui(texts::kFindCaption));
    progress.setRange(0, 0);
    FindResult result;
    FoundBoxPorts& ports = *ports_;
    TransferProgressDialog* shown = &progress;
    const auto search = [&ports, &result, shown]() {
        result = ports.search([shown](int n, int m, const std::string& name) {
            QMetaObject::invokeMethod(
                shown,
                [shown, n, m, name] {
                    shown->setLabelText(
                        fillText(texts::kFindingBox,
                                 {fromUtf8(name), QString::number(n), QString::number(m)}));
                    shown->setRange(0, m);
                    shown->setValue(n);
                },
                Qt::QueuedConnection);
        });
        return Result::Success;
    };
    progress.runUntilDone(runInBackground<Result>(worker_, search));
    searching_ = false;

    DialogBoxChooser chooser(*this);
    const FindChoice choice = chooseFoundBox(result, prompter_, chooser);
    bool opened = true;
    if (choice.kind == FindChoice::Kind::Box) {
        opened = ports_->useBox(choice.box);
    } else if (choice.kind == FindChoice::Kind::VirtualBox) {
        opened = ports_->useVirtualBox();
    } else {
        return;
    }
    if (!opened) {
        showError(prompter_, std::string(texts::kUnableToOpenFoundBox),
                  std::string(texts::kAppTitle));
    }
    if (devicesChosen_) {
        devicesChosen_();
    }
}

} // namespace trimbelo::gui
