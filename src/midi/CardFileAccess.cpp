/*
 * Brackets a card operation with begin(), commit() and end(). The lock is taken before the file is
 * read, and held until end(). An empty result means success; a text is the reason for refusal.
 */
#include "CardFileAccess.h"

#include "VirtualTrimbelo.h"

#include "common/Format.h"
#include "common/Texts.h"

namespace trimbelo::midi {

CardFileAccess::CardFileAccess(std::string cardPath, VirtualTrimbelo* box)
    : cardPath_(std::move(cardPath)), box_(box) {}

std::optional<std::string> CardFileAccess::begin() {
    lock_ = CardLock::tryTake(cardFileLockKey(cardPath_));
    if (lock_.busy()) {
        return std::string(texts::kBoxBusy);
    }
    if (box_ != nullptr) {
        if (auto refused = box_->reload()) {
            // A refused reload gives the lock back at once, so a failed begin() leaves nothing
            // held.
            lock_ = CardLock();
            return refused;
        }
    }
    return std::nullopt;
}

std::optional<std::string> CardFileAccess::commit() {
    return box_ != nullptr ? box_->commit() : std::nullopt;
}

void CardFileAccess::end() {
    lock_ = CardLock();
}

std::optional<std::string> CardFileAccess::readOnlyNotice() const {
    if (box_ == nullptr || !box_->readOnly()) {
        return std::nullopt;
    }
    return formatText(texts::kCardFileReadOnly, cardPath_);
}

} // namespace trimbelo::midi
