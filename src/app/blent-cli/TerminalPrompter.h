#pragma once

#include "common/Prompter.h"

#include <iosfwd>

namespace trimbelo::cli {

// The message boxes of the program, on a terminal: each text printed exactly as the box
// holds it (help line included), information on standard output, warnings, errors and
// questions on standard error. A confirmation is answered Yes when assumeYes (--yes);
// otherwise it is asked on standard error and answered from standard input, and taken as
// No when there is no terminal to ask on.
class TerminalPrompter : public Prompter {
public:
    TerminalPrompter(bool assumeYes, bool interactive, std::istream& in, std::ostream& out,
                     std::ostream& err);

    MessageAnswer show(const Message& message) override;

private:
    MessageAnswer confirm(const Message& message);

    bool assumeYes_;
    bool interactive_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
};

} // namespace trimbelo::cli
