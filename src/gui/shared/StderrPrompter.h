#pragma once

#include "common/Prompter.h"

namespace trimbelo::gui {

// Writes every message to standard error and answers with its default button. Chosen
// with BLENT_MESSAGES=stderr, so that scripts and tests can run the program unattended.
class StderrPrompter : public Prompter {
public:
    MessageAnswer show(const Message& message) override;
};

} // namespace trimbelo::gui
