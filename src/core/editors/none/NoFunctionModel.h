#pragma once

#include "editors/framework/EditorModel.h"

namespace trimbelo {

// The no-function editor ("None"): takes a function away from a socket. "Apply" and
// "Cancel" are enabled while the loaded slot holds a function that "None" would remove.
class NoFunctionModel : public EditorModel {
public:
    EditorKind kind() const override { return EditorKind::None; }
    LoadOutcome Load(int socket, SocketSlot& workingRecord,
                     const ConfigurationDocument& document) override;
    // Empties the slot: code and length 0, the other bytes left as they were.
    Result buildRecord(Prompter& prompter) override;
    // "No configuration set.".
    std::string describeText() const override;
};

} // namespace trimbelo
