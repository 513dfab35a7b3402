#pragma once

#include "Command.h"

#include "common/ResultCodes.h"

#include <functional>
#include <string_view>

namespace trimbelo {
class CardOperations;
class Prompter;
} // namespace trimbelo

namespace trimbelo::cli {

// What every card command does around its operation: opens the box, runs the operation
// with the terminal prompter (and the transfer's progress on standard error when that is
// a terminal, "Writing block %d of %d" and the like), closes the box and gives the exit
// status.
int runCardOperation(CommandContext& context,
                     const std::function<Result(CardOperations&)>& operation);
// The same with messages through prompter (which prints through the context's own).
int runCardOperation(CommandContext& context, Prompter& prompter,
                     const std::function<Result(CardOperations&)>& operation);

} // namespace trimbelo::cli
