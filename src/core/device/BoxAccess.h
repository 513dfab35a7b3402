#pragma once

#include "common/Prompter.h"
#include "common/ResultCodes.h"

#include <functional>
#include <optional>
#include <string>

namespace trimbelo {

class CardOperations;

// What a program does around one card operation so that a box has one writer at a time
// and a virtual box's card file keeps what the operation did to the card.
class BoxAccess {
public:
    virtual ~BoxAccess() = default;
    // Takes the box for the operation, never waiting: nothing when it is ours, else the
    // message that refuses it (another program has it; the card file is no card).
    virtual std::optional<std::string> begin() = 0;
    // Keeps what the operation changed; the message that names the failure when it cannot.
    virtual std::optional<std::string> commit() = 0;
    // Lets the box go.
    virtual void end() = 0;
    // When the card can be read but a change to it cannot be kept (a read-only card file),
    // the warning that says so; else nothing. Asked after begin.
    virtual std::optional<std::string> readOnlyNotice() const { return std::nullopt; }
    // Around each block transfer of an operation, not its questions: a MIDI system whose
    // cycle is long is asked for a short one while it lasts.
    virtual void transferStarts() {}
    virtual void transferEnds() {}
};

// Runs transfer between access's transferStarts and transferEnds (a CardOperations transfer
// runner does); with no access, just transfer.
Result runAccessedTransfer(BoxAccess* access, const std::function<Result()>& transfer);

// Runs card operations with the box held: a box that cannot be had is an error message and
// Failed; an operation that changed the card says it is done only once the change is kept,
// and a change that cannot be kept is one error message and Failed.
class HeldBox {
public:
    // tellReadOnlyOnce: the first operation on a card whose changes cannot be kept says so
    // (a warning); later ones of this object do not.
    HeldBox(BoxAccess& access, Prompter& prompter, bool tellReadOnlyOnce);

    // operations, when given, hold their success message until the change is kept.
    Result run(const std::function<Result()>& operation, CardOperations* operations = nullptr);

private:
    void error(const std::string& text);

    BoxAccess& access_;
    Prompter& prompter_;
    bool tellReadOnly_;
};

} // namespace trimbelo
