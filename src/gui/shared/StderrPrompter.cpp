/*
 * Answers each message at once without a window, flushing so the line is out before the caller
 * goes on.
 */
#include "shared/StderrPrompter.h"

#include <cstdio>

namespace trimbelo::gui {

MessageAnswer StderrPrompter::show(const Message& message) {
    std::fprintf(stderr, "%s: %s\n", message.caption.c_str(), message.text.c_str());
    std::fflush(stderr);
    return message.defaultButton;
}

} // namespace trimbelo::gui
