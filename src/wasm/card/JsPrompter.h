#pragma once

#include "common/Prompter.h"
#include "device/CardOperations.h"

namespace trimbelo::wasm {

// The card operations' questions and messages as the page's dialogs, awaited; the FORMAT
// dialog likewise.
class JsPrompter : public Prompter, public FormatChooser {
public:
    explicit JsPrompter(int session) : session_(session) {}

    MessageAnswer show(const Message& message) override;
    std::optional<CardFormat> chooseFormat() override;

private:
    int session_;
};

} // namespace trimbelo::wasm
