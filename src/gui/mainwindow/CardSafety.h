#pragma once

#include "device/FindDialogue.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QAction;
class QDialog;
class QWidget;

namespace trimbelo {
class Prompter;
class SettingsStore;
} // namespace trimbelo

namespace trimbelo::gui {

class CardCommands;
class FoundBoxPorts;
class MainMenu;

// Setup, Find Trimbelo, Verify After Writing and Careful Reading (both stored); Programming, Back
// Up Card... and Restore Card.... The rules and words are the core's (BoxFinder, chooseFoundBox,
// CardOperations); this shows them: the search runs on a worker behind a progress window, the list
// of boxes is a dialog, the backup file is chosen in a file dialog.
class CardSafety : public QObject {
    Q_OBJECT
public:
    struct Seams {
        std::function<int(QDialog&)> runDialog; // none: exec
        // The backup file to save to (save) or restore from; none: the file dialog.
        std::function<std::optional<std::string>(bool save)> chooseBackupFile;
    };

    // cards and ports may be null (no box): the commands then do nothing. devicesChosen is
    // called after the find changed the communications devices.
    CardSafety(QWidget* window, MainMenu& menu, Prompter& prompter, SettingsStore* settings,
               CardCommands* cards, FoundBoxPorts* ports, std::function<void()> devicesChosen,
               Seams seams);
    ~CardSafety() override;

    // Adds the menu entries: once the Setup menu holds its device popups.
    void addMenuItems();
    // One of the five commands; false when the number is none of them.
    bool run(int command);

private:
    class DialogBoxChooser;

    void findBox();
    // A checked Setup entry over a setting of the card operations.
    struct Option {
        int command;
        std::string_view setting;
        bool byDefault;
        bool (CardCommands::*get)() const;
        void (CardCommands::*set)(bool);
        QAction* action = nullptr;
    };
    void toggle(Option& option);
    void backUp();
    void restore();
    std::optional<std::string> chooseFile(bool save);
    int runDialog(QDialog& dialog);

    QWidget* window_;
    MainMenu& menu_;
    Prompter& prompter_;
    SettingsStore* settings_;
    CardCommands* cards_;
    FoundBoxPorts* ports_;
    std::function<void()> devicesChosen_;
    Seams seams_;
    Option verify_;
    Option careful_;
    bool searching_ = false;
    QThreadPool worker_;
};

} // namespace trimbelo::gui
