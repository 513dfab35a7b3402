/*
 * Limits description length and runs the build step behind Apply.
 */
#include "editors/framework/EditorModel.h"

#include "common/Prompter.h"

namespace trimbelo {

std::string fitDescription(std::string text) {
    // Without the test, resize would pad shorter text with null characters.
    if (text.size() > kDescriptionMaxChars) {
        text.resize(kDescriptionMaxChars);
    }
    return text;
}

Result EditorModel::apply(Prompter& prompter) {
    const Result r = buildRecord(prompter);
    if (isSuccess(r)) {
        changed_.clear();
    }
    return r;
}

} // namespace trimbelo
