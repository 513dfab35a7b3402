/*
 * Builds the plain one-button messages for the three show functions, which differ only in the icon
 * they hand to showPlain.
 */
#include "common/Prompter.h"

namespace trimbelo {

namespace {
// Fields not set here keep the defaults of Message: an Ok button, no help topic and not on top.
MessageAnswer showPlain(Prompter& p, const std::string& text, const std::string& caption,
                        MessageIcon icon) {
    Message m;
    m.text = text;
    m.caption = caption;
    m.icon = icon;
    return p.show(m);
}
} // namespace

MessageAnswer showError(Prompter& p, const std::string& text, const std::string& caption) {
    return showPlain(p, text, caption, MessageIcon::Error);
}

MessageAnswer showWarning(Prompter& p, const std::string& text, const std::string& caption) {
    return showPlain(p, text, caption, MessageIcon::Warning);
}

MessageAnswer showInformation(Prompter& p, const std::string& text, const std::string& caption) {
    return showPlain(p, text, caption, MessageIcon::Information);
}

} // namespace trimbelo
