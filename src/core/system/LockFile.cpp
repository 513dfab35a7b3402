#include "system/LockFile.h"

#include <utility>

namespace trimbelo {

// The moves and the end of a lock file are the same on every system; LockFilePosix.cpp
// and LockFileWindows.cpp hold the rest.

LockFile::~LockFile() {
    close();
}

LockFile::LockFile(LockFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)),
      locked_(std::exchange(other.locked_, false)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kNoHandle);
        locked_ = std::exchange(other.locked_, false);
    }
    return *this;
}

} // namespace trimbelo
