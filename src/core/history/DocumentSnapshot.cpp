/*
 * Compares and restores whole configurations for undo, treating the `modified` mark and the file
 * name apart from the content.
 */
#include "history/DocumentSnapshot.h"

namespace trimbelo {

bool sameContent(const ConfigurationDocument& a, const ConfigurationDocument& b) {
    // The fields are listed by hand, so a new stored field must be added here or its changes go
    // unnoticed.
    return a.magic == b.magic && a.version == b.version && a.reserved == b.reserved &&
           a.title == b.title && a.description == b.description &&
           a.socketDescriptions == b.socketDescriptions && a.headerBlock == b.headerBlock &&
           a.programMapBlock == b.programMapBlock && a.programMap == b.programMap &&
           a.additionalData == b.additionalData && a.userSequenceBlocks == b.userSequenceBlocks &&
           a.slots == b.slots && a.endBlock == b.endBlock;
}

void restoreContent(ConfigurationDocument& doc, const ConfigurationDocument& snapshot,
                    bool withFileName) {
    // Both values are taken before the assignment below, which overwrites every field of doc.
    const std::uint32_t modified = doc.modified;
    std::string name = withFileName ? snapshot.currentFileName : doc.currentFileName;
    doc = snapshot;
    doc.modified = modified;
    doc.currentFileName = std::move(name);
}

} // namespace trimbelo
