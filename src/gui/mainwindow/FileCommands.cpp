/*
 * Carries out the File menu's commands on the one document and keeps the recent files in step with
 * it. Each command that replaces the configuration passes through askToSave first and stops there
 * if the user or a failed save says so. Reading and writing go through two private or public
 * helpers, read and save, which update the recent files only after success. Opening an example and
 * saving before a card read go round those helpers on purpose, to leave the list alone.
 */
#include "mainwindow/FileCommands.h"

#include "common/Texts.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

namespace trimbelo::gui {

Message askToSaveMessage() {
    Message m;
    m.text = std::string(texts::kAskToSave);
    m.caption = std::string(texts::kAppTitle);
    m.icon = MessageIcon::Question;
    m.buttons = MessageButtons::YesNoCancel;
    m.defaultButton = MessageAnswer::No;
    return m;
}

FileCommands::FileCommands(ConfigurationDocument& doc, RecentFiles& recent, SettingsStore& settings,
                           Prompter& prompter, FileChooser& chooser)
    : doc_(doc), recent_(recent), settings_(settings), prompter_(prompter), chooser_(chooser) {}

bool FileCommands::askToSave(bool updateRecent) {
    if (doc_.modified == 0) {
        return true;
    }
    switch (prompter_.show(askToSaveMessage())) {
    case MessageAnswer::Yes:
        // Without updateRecent the writer is called directly, because save() would enter the name
        // in the recent files.
        return isSuccess(updateRecent ? save(false)
                                      : writeConfigurationFile(doc_, false, chooser_, prompter_));
    case MessageAnswer::No:
        return true;
    // Cancel and any other answer drop the command.
    default:
        return false;
    }
}

bool FileCommands::newConfiguration() {
    if (!askToSave()) {
        return false;
    }
    // Qualified, because the member of the same name hides the free function.
    trimbelo::newConfiguration(doc_);
    doc_.currentFileName.clear();
    return true;
}

Result FileCommands::open() {
    if (!askToSave()) {
        return Result::NothingDone;
    }
    // A cancelled dialog becomes an empty path, and the reader's result for it goes back to the
    // caller.
    return read(chooser_.chooseFileToOpen().value_or(std::string()));
}

Result FileCommands::openPath(const std::string& path) {
    if (!askToSave()) {
        return Result::NothingDone;
    }
    return read(path);
}

Result FileCommands::openRecent(std::size_t entry) {
    // An entry outside the list is refused before the question about saving is asked.
    if (entry >= kRecentFileCount) {
        return Result::NothingDone;
    }
    // A copy: reading updates the list that holds the name.
    const std::string path = recent_.entries[entry];
    return openPath(path);
}

Result FileCommands::openExample(const std::string& path) {
    if (!askToSave()) {
        return Result::NothingDone;
    }
    const Result r = readConfigurationFile(doc_, path, prompter_);
    // The name is cleared only after a successful read; a failed one does not touch it here.
    if (isSuccess(r)) {
        doc_.currentFileName.clear(); // a copy: untitled
    }
    return r;
}

std::unique_ptr<ConfigurationDocument> FileCommands::chooseFileToCompare() {
    const auto path = chooser_.chooseFileToOpen();
    if (!path || path->empty()) {
        return nullptr;
    }
    // Read into a document of its own, which the caller then owns.
    auto other = std::make_unique<ConfigurationDocument>();
    if (isFailure(readConfigurationFile(*other, *path, prompter_))) {
        return nullptr;
    }
    return other;
}

Result FileCommands::read(const std::string& path) {
    const Result r = readConfigurationFile(doc_, path, prompter_);
    if (isSuccess(r)) {
        // Takes the name from the document, not from path, so it enters what the reader stored
        // there.
        updateRecentFiles(recent_, doc_.currentFileName, settings_);
    }
    return r;
}

Result FileCommands::save(bool saveAs) {
    const Result r = writeConfigurationFile(doc_, saveAs, chooser_, prompter_);
    if (isSuccess(r)) {
        updateRecentFiles(recent_, doc_.currentFileName, settings_);
    }
    return r;
}

} // namespace trimbelo::gui
