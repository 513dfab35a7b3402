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
      seams_(std::move(seams)), verify_{command::kVerifyAfterWriting, settings::kVerifyAfterWriting,
                                        true, &CardCommands::verifyAfterWriting,
                                        &CardCommands::setVerifyAfterWriting},
      careful_{command::kCarefulReading, settings::kCarefulReading, false,
               &CardCommands::carefulReading, &CardCommands::setCarefulReading} {
    worker_.setMaxThreadCount(1);
    if (cards_ != nullptr && settings_ != nullptr) {
        for (const Option* option : {&verify_, &careful_}) {
            const auto stored = settings_->readNumber(option->setting);
            (cards_->*option->set)(stored ? *stored != 0 : option->byDefault);
        }
    }
}

CardSafety::~CardSafety() {
    // The search on the worker uses the ports, so it has to end before this object goes.
    worker_.waitForDone();
}

void CardSafety::addMenuItems() {
    if (verify_.action != nullptr) {
        return;
    }
    using namespace command;
    QMenu* setup = menu_.setupMenu();
    setup->addSeparator();
    menu_.addCommand(setup, kFindBox, ui(texts::kMenuFindBox), QStringLiteral("actionFindBox"));
    const std::pair<Option*, std::pair<std::string_view, QString>> options[] = {
        {&verify_, {texts::kMenuVerifyAfterWriting, QStringLiteral("actionVerifyAfterWriting")}},
        {&careful_, {texts::kMenuCarefulReading, QStringLiteral("actionCarefulReading")}}};
    for (const auto& [option, entry] : options) {
        option->action = menu_.addCommand(setup, option->command, ui(entry.first), entry.second);
        option->action->setCheckable(true);
        option->action->setChecked(cards_ == nullptr ? option->byDefault
                                                     : (cards_->*option->get)());
    }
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
        toggle(verify_);
        return true;
    case command::kCarefulReading:
        toggle(careful_);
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

void CardSafety::toggle(Option& option) {
    if (cards_ == nullptr) {
        return;
    }
    const bool on = !(cards_->*option.get)();
    (cards_->*option.set)(on);
    if (settings_ != nullptr) {
        settings_->writeNumber(option.setting, on ? 1 : 0);
    }
    if (option.action != nullptr) {
        option.action->setChecked(on);
    }
}

void CardSafety::backUp() {
    // Tested before the file dialog, so that no file is asked for in vain; CardCommands::run()
    // tests again once the file is chosen.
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
