/*
 * Runs a modal Qt file dialog for opening or saving a configuration and gives the picked path as
 * UTF-8, or no value when the user backs out. Both public methods build a fresh dialog, pass it
 * through prepare() for the shared filters and suffix, then set their own modes. They end in
 * chosen(), which blocks in exec() until the dialog closes.
 */
#include "shared/QtFileChooser.h"

#include "common/Texts.h"
#include "shared/UiText.h"

#include <QFileDialog>

namespace trimbelo::gui {

namespace {

QStringList configurationFilters() {
    return {ui(texts::kConfigurationFilesFilter) + QStringLiteral(" (*.VRZ)"),
            QStringLiteral("*.* (*)")};
}

void prepare(QFileDialog& dialog) {
    dialog.setObjectName("fileDialog");
    dialog.setNameFilters(configurationFilters());
    // The text must equal one of the filters just set, so it comes from the same function.
    dialog.selectNameFilter(configurationFilters().front());
    // A name typed without a suffix gets this one: "song" becomes "song.VRZ".
    dialog.setDefaultSuffix(QStringLiteral("VRZ"));
}

std::optional<std::string> chosen(QFileDialog& dialog) {
    // exec() has to come first in the test, since the selection counts only once the user has
    // accepted.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toUtf8(dialog.selectedFiles().front());
}

} // namespace

std::optional<std::string> QtFileChooser::chooseFileToOpen() {
    QFileDialog dialog(owner_, ui(texts::kOpenConfigurationCaption));
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

std::optional<std::string> QtFileChooser::chooseFileToSave(const std::string& proposedName) {
    // The platform's own save caption: the dialog's default when none is given.
    QFileDialog dialog(owner_);
    prepare(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!proposedName.empty()) {
        dialog.selectFile(fromUtf8(proposedName));
    }
    return chosen(dialog);
}

} // namespace trimbelo::gui
