/*
 * Works out where user data, name lists and examples live. nameListSearchPath and exampleFolder
 * both test the installed folder, found from the program's own place unless it is configured as
 * absolute, and fall back on a path fixed at build time when it is not there.
 */
#include "DataFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <system_error>

namespace trimbelo {

namespace {

std::filesystem::path toPath(const QString& s) {
    return std::filesystem::path(s.toStdString());
}

std::filesystem::path programFolder() {
    if (QCoreApplication::instance()) {
        return toPath(QCoreApplication::applicationDirPath());
    }
    std::error_code ec; // no application object (a plain tool): ask the system
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path on failure leaves a relative installed folder to start from the current
    // directory, as in ../share/blent.
    return ec ? std::filesystem::path() : exe.parent_path();
}

// share/blent beside the program's bin folder (or the configured absolute folder).
std::filesystem::path installedDataFolder() {
    const std::filesystem::path installData(TRIMBELO_INSTALL_DATA_DIR);
    return installData.is_absolute() ? installData : programFolder() / ".." / installData;
}

} // namespace

std::filesystem::path userDataFolder() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) /
           "Dravelle" / "Blent";
}

NameListSearchPath nameListSearchPath() {
    NameListSearchPath folders;
    const QString replacement = qEnvironmentVariable("TRIMBELO_DATA_PATH");
    // Set but empty counts as not set. Otherwise a:b gives a, then b, and the empty part in a::b
    // is skipped.
    if (!replacement.isEmpty()) {
        for (const QString& folder : replacement.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
            folders.push_back(toPath(folder));
        }
        return folders;
    }
    std::error_code ec;
    folders.push_back(std::filesystem::current_path(ec));
    folders.push_back(userDataFolder());
    const std::filesystem::path installed = installedDataFolder();
    if (std::filesystem::is_directory(installed, ec)) {
        // Works on the text alone: /opt/bin/../share/blent becomes /opt/share/blent, and links are
        // not followed.
        folders.push_back(installed.lexically_normal());
    } else {
        folders.push_back(std::filesystem::path(TRIMBELO_SOURCE_DATA_DIR));
    }
    return folders;
}

std::filesystem::path exampleFolder() {
    std::error_code ec;
    const std::filesystem::path installed = installedDataFolder() / "examples";
    // With ec passed, a folder that is missing or cannot be examined gives false instead of an
    // exception, and the build's examples are used.
    if (std::filesystem::is_directory(installed, ec)) {
        return installed.lexically_normal();
    }
    return std::filesystem::path(TRIMBELO_BUILD_EXAMPLES_DIR);
}

} // namespace trimbelo
