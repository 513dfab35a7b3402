#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"
#include "settings/RecentFiles.h"

#include <memory>
#include <string>

namespace trimbelo {
struct ConfigurationDocument;
class SettingsStore;
} // namespace trimbelo

namespace trimbelo::gui {

// "Configuration has changed.\nSave?" with Yes, No (the default) and Cancel.
Message askToSaveMessage();

// The File menu's work on the document and the recent files: what New, Open, Save and
// Save As do to them, with the question "Configuration has changed.\nSave?" before every
// command that replaces the configuration. The main window refreshes itself afterwards.
class FileCommands {
public:
    FileCommands(ConfigurationDocument& doc, RecentFiles& recent, SettingsStore& settings,
                 Prompter& prompter, FileChooser& chooser);

    // Only when modified: Yes saves (and updates the recent files), No goes on, Cancel
    // drops the command. A save that was cancelled or failed drops it too, so unsaved work
    // is never lost. True when the command goes on.
    // updateRecent: a save here enters the recent files (not before a card read).
    bool askToSave(bool updateRecent = true);

    // askToSave, then a new configuration; false when dropped.
    bool newConfiguration();

    // askToSave, then the open dialog (or the given path) and the reader. Success when the
    // file was read (the recent files are updated); NothingDone when dropped or cancelled;
    // the reader's failure otherwise (already shown).
    Result open();
    Result openPath(const std::string& path);
    Result openRecent(std::size_t entry);

    // askToSave, then reads the example at path as a new, untitled configuration, so that
    // Save asks for a name and the example itself is never written; the recent files are
    // not changed. Success, NothingDone when dropped, or the reader's failure (shown).
    Result openExample(const std::string& path);

    // The open dialog, then the file it names read on its own (the document is not
    // touched): nothing when cancelled or when the file could not be read (shown).
    std::unique_ptr<ConfigurationDocument> chooseFileToCompare();

    // writeConfigurationFile; the recent files are updated when the file was written.
    Result save(bool saveAs);

private:
    Result read(const std::string& path);

    ConfigurationDocument& doc_;
    RecentFiles& recent_;
    SettingsStore& settings_;
    Prompter& prompter_;
    FileChooser& chooser_;
};

} // namespace trimbelo::gui
