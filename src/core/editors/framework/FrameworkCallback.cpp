/*
 * Carries a socket's record from the working copies into the document on Apply, and back on
 * Cancel. Apply stores the working record as it stands, so EditorModel::apply must have succeeded
 * first. It also keeps the inUse marks of the user sequence blocks in step with the stored
 * records.
 */
#include "editors/framework/FrameworkCallback.h"

#include "document/UserSequenceBlocks.h"
#include "editors/framework/EditorModel.h"

namespace trimbelo {

namespace {
bool validSocket(int socket) {
    return socket >= 0 && socket < kSocketCount;
}
} // namespace

void frameworkApply(ConfigurationDocument& doc, int socket, const EditorModel& editor,
                    const WorkingCopies& working) {
    if (!validSocket(socket)) {
        return;
    }
    const auto s = static_cast<std::size_t>(socket);
    // Read before the slot is overwritten below, since the old block number would be lost with the
    // old record.
    const std::optional<int> oldBlock = userSequenceBlockOf(doc.slots[s]);
    const std::optional<int> newBlock = userSequenceBlockOf(working.workingRecord);

    // A block is freed only when nothing plays it any more: a foreign file may have two
    // sockets on one block, and the other socket's notes must not be given away.
    if (oldBlock && oldBlock != newBlock && !blockPlayedByOtherSlot(doc, *oldBlock, socket)) {
        doc.userSequenceBlocks[static_cast<std::size_t>(*oldBlock)].inUse = 0;
    }
    // Going from block 0 to block 1 releases 0 and fills 1; staying on block 0 skips the release
    // and rewrites it.
    if (editor.kind() == EditorKind::UserSequence && newBlock) {
        UserSequenceBlock& block = doc.userSequenceBlocks[static_cast<std::size_t>(*newBlock)];
        block = working.workingBlock;
        // Must follow the copy, which brings along the working block's own inUse value.
        block.inUse = 1;
    }
    doc.slots[s] = working.workingRecord;
    editor.Describe(doc.socketDescriptions[s]);
    doc.modified = 1;
}

EditorKind frameworkCancel(const ConfigurationDocument& doc, int socket, WorkingCopies& working) {
    if (!validSocket(socket)) {
        return classifyRecord(working.workingRecord);
    }
    working.workingRecord = doc.slots[static_cast<std::size_t>(socket)];
    return classifyRecord(working.workingRecord);
}

EditorKind frameworkCallback(ConfigurationDocument& doc, int socket, const EditorModel& editor,
                             FrameworkAction action, WorkingCopies& working) {
    if (action == FrameworkAction::Apply) {
        frameworkApply(doc, socket, editor, working);
        return editor.kind();
    }
    return frameworkCancel(doc, socket, working);
}

} // namespace trimbelo
