#include "FolderSources.h"

#include "system/System.h"
#include "system/Utf8Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace trimbelo {

namespace {

std::filesystem::path toPath(const QString& s) {
    return pathFromUtf8(s.toStdString());
}

} // namespace

std::filesystem::path programFolder() {
    if (QCoreApplication::instance()) {
        return toPath(QCoreApplication::applicationDirPath());
    }
    return runningProgram().parent_path(); // no application object (a plain tool)
}

std::filesystem::path userDataHome() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

NameListSearchPath dataPathOverride() {
    NameListSearchPath folders;
    const QString replacement = qEnvironmentVariable("TRIMBELO_DATA_PATH");
    for (const QString& folder : replacement.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders.push_back(toPath(folder));
    }
    return folders;
}

} // namespace trimbelo
