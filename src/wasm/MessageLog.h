#pragma once

#include "common/Prompter.h"

#include <emscripten/val.h>

#include <vector>

namespace trimbelo::wasm {

// The prompter of calls the page makes without a dialog open: every message is kept for
// the call's answer and takes its default button, as blent-cli's does without a terminal.
class MessageLog : public Prompter {
public:
    MessageAnswer show(const Message& message) override;
    // [{text, caption, icon}] since the last take, and forgets them.
    emscripten::val take();

private:
    std::vector<Message> messages_;
};

} // namespace trimbelo::wasm
