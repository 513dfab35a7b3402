#include "shared/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace trimbelo::gui {

SingleInstance::SingleInstance(const QString& name, const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    }
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
    }
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(name + QStringLiteral(".lock"));
    lock_ = std::make_unique<QLockFile>(path_);
    // The lock is never "stale" while its owner lives; a dead owner is detected by its
    // process id, so no age limit is needed.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    if (lock_->tryLock(0)) {
        return true;
    }
    // Only a live copy holding the lock stops the start; a folder where no lock can be
    // made at all must not keep the program from running.
    return lock_->error() != QLockFile::LockFailedError;
}

} // namespace trimbelo::gui
