#include "TerminalPrompter.h"

#include "common/Texts.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>
#include <string>

namespace trimbelo::cli {

namespace {

bool isConfirmation(const Message& m) {
    return m.buttons == MessageButtons::YesNo || m.buttons == MessageButtons::YesNoCancel;
}

// Information and plain notes ("The Trimbelo memory card has been formatted." has no
// icon) are results; everything else is for the person at the terminal.
bool goesToStandardOutput(const Message& m) {
    return !isConfirmation(m) &&
           (m.icon == MessageIcon::Information || m.icon == MessageIcon::None);
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

} // namespace

TerminalPrompter::TerminalPrompter(bool assumeYes, bool interactive, std::istream& in,
                                   std::ostream& out, std::ostream& err)
    : assumeYes_(assumeYes), interactive_(interactive), in_(in), out_(out), err_(err) {}

MessageAnswer TerminalPrompter::show(const Message& message) {
    std::ostream& stream = goesToStandardOutput(message) ? out_ : err_;
    stream << message.text << '\n';
    stream.flush();
    if (!isConfirmation(message)) {
        return MessageAnswer::Ok;
    }
    return confirm(message);
}

MessageAnswer TerminalPrompter::confirm(const Message& message) {
    if (assumeYes_) {
        return MessageAnswer::Yes;
    }
    if (!interactive_) {
        err_ << trimbelo::texts::kNoTerminalAnswer << '\n';
        err_.flush();
        return MessageAnswer::No;
    }
    const bool withCancel = message.buttons == MessageButtons::YesNoCancel;
    const MessageAnswer byDefault =
        message.defaultButton == MessageAnswer::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    for (;;) {
        err_ << (byDefault == MessageAnswer::Yes ? "[Y/n" : "[y/N") << (withCancel ? "/c] " : "] ");
        err_.flush();
        std::string line;
        if (!std::getline(in_, line)) {
            err_ << '\n';
            return MessageAnswer::No;
        }
        const std::string answer = lowered(trimmed(line));
        if (answer.empty()) {
            return byDefault;
        }
        if (answer == "y" || answer == "yes") {
            return MessageAnswer::Yes;
        }
        if (answer == "n" || answer == "no") {
            return MessageAnswer::No;
        }
        if (withCancel && (answer == "c" || answer == "cancel")) {
            return MessageAnswer::Cancel;
        }
    }
}

} // namespace trimbelo::cli
