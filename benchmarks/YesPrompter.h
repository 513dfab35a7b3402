#pragma once

#include "common/Prompter.h"

namespace trimbelo::bench {

// Answers Yes to every confirmation and OK to every message, so a card operation runs
// through without a person.
class YesPrompter : public Prompter {
public:
    MessageAnswer show(const Message& m) override {
        return m.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
};

} // namespace trimbelo::bench
