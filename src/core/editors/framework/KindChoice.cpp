#include "editors/framework/KindChoice.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "editors/framework/EditorRegistry.h"

namespace trimbelo {

EditorKind showKindOnSocket(int socket, EditorKind kind, const ConfigurationDocument& doc,
                            WorkingCopies& working, Prompter& prompter, const LoadEditor& load) {
    const SocketSlot& slot = doc.slots[static_cast<std::size_t>(socket)];
    // A refusal, then the stored kind, then its editor asking for Cancel once more: the
    // steps have an end, and None takes every socket and every record.
    for (int step = 0; step < 3; ++step) {
        if (!socketAccepts(socket, kind)) {
            showWarning(prompter,
                        std::string(isSwitchedSocket(socket) ? texts::kSwitchedRefused
                                                             : texts::kProportionalRefused),
                        std::string(texts::kAppTitle));
            // A stored record the socket does not take would be refused again and again.
            const EditorKind stored = classifyRecord(slot);
            kind = socketAccepts(socket, stored) ? stored : EditorKind::None;
            continue;
        }
        working.workingRecord = slot;
        if (load(kind) == LoadOutcome::Loaded) {
            return kind;
        }
        kind = frameworkCancel(doc, socket, working);
    }
    working.workingRecord = slot;
    load(EditorKind::None);
    return EditorKind::None;
}

} // namespace trimbelo
