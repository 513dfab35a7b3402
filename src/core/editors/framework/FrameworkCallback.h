#pragma once

#include "document/ConfigurationDocument.h"
#include "functions/SocketFunctionRecord.h"

namespace trimbelo {

class EditorModel;

// The copies through which a socket's record travels between the document and the
// editors; the framework owns them, the editors keep references. The main window copies
// the current socket's slot into workingRecord before Load; the user sequence editor
// fills workingBlock with the block its record plays.
struct WorkingCopies {
    SocketSlot workingRecord{};
    UserSequenceBlock workingBlock{};
};

enum class FrameworkAction { Apply = 0, Cancel = 1 };

// Apply: the document's side of an editor's successful "Apply" on socket (0-15):
//  1. the block the stored record plays is freed (inUse 0, its other bytes kept) when
//     the new record no longer plays it and no other slot plays it either;
//  2. for a user sequence record the working block is copied into the block the record
//     names, in use;
//  3. the record (257 bytes) is copied into the slot;
//  4. the editor's Describe replaces the socket's description;
//  5. modified is set.
void frameworkApply(ConfigurationDocument& doc, int socket, const EditorModel& editor,
                    const WorkingCopies& working);

// Cancel: copies the stored slot back into the working record and gives the kind of the
// stored record, whose editor the main window then selects and loads again.
EditorKind frameworkCancel(const ConfigurationDocument& doc, int socket, WorkingCopies& working);

// frameworkCallback(kind, action, record): Apply or Cancel as above; gives the kind the
// main window shows afterwards (the editor's after Apply, the stored one's after Cancel).
// A socket outside 0-15 changes nothing.
EditorKind frameworkCallback(ConfigurationDocument& doc, int socket, const EditorModel& editor,
                             FrameworkAction action, WorkingCopies& working);

} // namespace trimbelo
