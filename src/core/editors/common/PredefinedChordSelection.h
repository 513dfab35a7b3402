#pragma once

#include "editors/chord/ChordNotes.h"

#include <cstdint>

namespace trimbelo {

// The "Pre-defined Chord" group of the chord and multiple chord dialogs: the root list
// ("Custom Chord", then "C" to "B") and the type list, which is enabled only while the
// root is a note. It acts on the chord the dialog shows.
class PredefinedChordSelection {
public:
    int rootEntry() const { return rootEntry_; }
    int typeEntry() const { return typeEntry_; }
    bool typeListEnabled() const { return typeListEnabled_; }

    // A new selection in the root list (0-12) or the type list (0-6). With a note as root
    // the chord becomes the pre-defined chord of the type and root, every note with this
    // status and velocity, and the type list is enabled; with "Custom Chord" the type list
    // is disabled and the notes stay. False, and nothing changed, for an entry the list
    // does not hold.
    bool selectRoot(int entry, ChordNotes& notes, std::uint8_t status, int velocity);
    bool selectType(int type, ChordNotes& notes, std::uint8_t status, int velocity);

    // The chord was edited on the keyboard: "Custom Chord", type list disabled.
    void showCustom();

    // Bringing the dialog up to date: a chord with notes shows "Custom Chord" and "Major"
    // with the type list disabled; an empty one becomes C major and shows "C" and "Major".
    void bringUpToDate(ChordNotes& notes);

private:
    void selectionChanged(ChordNotes& notes, std::uint8_t status, int velocity);

    int rootEntry_ = kRootEntryC;
    int typeEntry_ = kChordTypeMajor;
    bool typeListEnabled_ = true;
};

} // namespace trimbelo
