/*
 * Presents removing a socket's function as a pending change: Load marks the model changed exactly
 * when the slot is not empty, and buildRecord then clears the code and length without needing the
 * prompter.
 */
#include "editors/none/NoFunctionModel.h"

#include "common/Texts.h"

namespace trimbelo {

LoadOutcome NoFunctionModel::Load(int socket, SocketSlot& workingRecord,
                                  const ConfigurationDocument& /*document*/) {
    attach(socket, workingRecord);
    if (SocketFunctionRecord(workingRecord).isEmpty()) {
        clearChanged();
    } else {
        markChanged();
    }
    return LoadOutcome::Loaded;
}

Result NoFunctionModel::buildRecord(Prompter& /*prompter*/) {
    record()[kCodeOffset] = kCodeEmpty;
    record()[kLengthOffset] = 0;
    return Result::Success;
}

std::string NoFunctionModel::describeText() const {
    return std::string(texts::kNoConfigurationSet);
}

} // namespace trimbelo
