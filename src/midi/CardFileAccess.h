#pragma once

#include "device/BoxAccess.h"
#include "device/CardLock.h"

#include <string>

namespace trimbelo::midi {

class VirtualTrimbelo;

// A virtual box held for one card operation: the lock of its card file (another program's
// operation, or a trimbelo-sim serving the file, makes it busy), the file read afresh at
// the start, and what the card took kept in the file before the operation says it is done.
class CardFileAccess : public BoxAccess {
public:
    // box may be null (not made yet, or its file was refused): then only the lock is taken.
    CardFileAccess(std::string cardPath, VirtualTrimbelo* box);

    std::optional<std::string> begin() override;
    std::optional<std::string> commit() override;
    void end() override;
    std::optional<std::string> readOnlyNotice() const override;

private:
    std::string cardPath_;
    VirtualTrimbelo* box_;
    CardLock lock_;
};

} // namespace trimbelo::midi
