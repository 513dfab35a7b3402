#include "MessageLog.h"

#include <array>
#include <string>
#include <string_view>

namespace trimbelo::wasm {

using emscripten::val;

MessageAnswer MessageLog::show(const Message& message) {
    messages_.push_back(message);
    return message.defaultButton;
}

val MessageLog::take() {
    static constexpr std::array<std::string_view, 5> kIcons{"none", "error", "warning",
                                                            "information", "question"};
    val list = val::array();
    for (const Message& m : messages_) {
        val entry = val::object();
        entry.set("text", m.text);
        entry.set("caption", m.caption);
        entry.set("icon", std::string(kIcons.at(static_cast<std::size_t>(m.icon))));
        list.call<void>("push", entry);
    }
    messages_.clear();
    return list;
}

} // namespace trimbelo::wasm
