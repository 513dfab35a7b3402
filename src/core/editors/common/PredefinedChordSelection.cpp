/*
 * Keeps the root and type lists in step with a chord's notes. Both selections store their entry
 * first and then share selectionChanged, which reads the two entries together, so either list
 * rebuilds the whole chord.
 */
#include "editors/common/PredefinedChordSelection.h"

namespace trimbelo {

bool PredefinedChordSelection::selectRoot(int entry, ChordNotes& notes, std::uint8_t status,
                                          int velocity) {
    if (entry < 0 || entry >= kRootEntryCount) {
        return false;
    }
    rootEntry_ = entry;
    selectionChanged(notes, status, velocity);
    return true;
}

bool PredefinedChordSelection::selectType(int type, ChordNotes& notes, std::uint8_t status,
                                          int velocity) {
    if (type < 0 || type >= kChordTypeCount) {
        return false;
    }
    typeEntry_ = type;
    selectionChanged(notes, status, velocity);
    return true;
}

void PredefinedChordSelection::selectionChanged(ChordNotes& notes, std::uint8_t status,
                                                int velocity) {
    // With the custom entry as root, a chosen type is only remembered; it takes effect when a note
    // is next selected as root.
    if (rootEntry_ != kCustomChordEntry) {
        notes.setPredefined(typeEntry_, rootEntry_, status, velocity);
        typeListEnabled_ = true;
    } else {
        typeListEnabled_ = false;
    }
}

void PredefinedChordSelection::showCustom() {
    rootEntry_ = kCustomChordEntry;
    typeListEnabled_ = false;
}

void PredefinedChordSelection::bringUpToDate(ChordNotes& notes) {
    typeEntry_ = kChordTypeMajor;
    // Existing notes are never overwritten here; only an empty chord is filled.
    if (!notes.empty()) {
        showCustom();
    } else {
        rootEntry_ = kRootEntryC;
        typeListEnabled_ = true;
        notes.setCMajor();
    }
}

} // namespace trimbelo
