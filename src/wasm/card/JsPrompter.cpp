#include "JsPrompter.h"

#include "JsCalls.h"

namespace trimbelo::wasm {

MessageAnswer JsPrompter::show(const Message& message) {
    const int answer = js::ask(session_, message.text.c_str(), message.caption.c_str(),
                               static_cast<int>(message.icon), static_cast<int>(message.buttons),
                               static_cast<int>(message.defaultButton), message.helpTopic.c_str());
    // card-api.js gives only an answer the buttons offer.
    return static_cast<MessageAnswer>(answer);
}

std::optional<CardFormat> JsPrompter::chooseFormat() {
    const int format = js::chooseFormat(session_);
    if (format < 0) {
        return std::nullopt;
    }
    return static_cast<CardFormat>(format);
}

} // namespace trimbelo::wasm
