#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace trimbelo::gui {

// Lets only one copy of the program run: a lock file in the runtime folder named after
// the application title. A copy that crashed leaves a stale lock, which the next start
// takes over.
class SingleInstance {
public:
    // folder: where the lock lives; empty for the user's runtime folder.
    explicit SingleInstance(const QString& name, const QString& folder = {});

    // False when another copy holds the lock; true when this process holds it (or no lock
    // can be made at all).
    bool acquire();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace trimbelo::gui
