#pragma once

#include "settings/SettingsStore.h"

namespace trimbelo {

// The main window's size as the user left it; 0 x 0 when never stored.
struct WindowSettings {
    int width = 0;
    int height = 0;
    bool maximised = false;

    static WindowSettings load(const SettingsStore& store);
    void save(SettingsStore& store) const;
    bool stored() const { return width > 0 && height > 0; }
};

// That the MIDI system has no devices is told once in a message box; later starts put it
// in the status bar, and so does every start with the virtual box chosen, which needs no
// real MIDI. A box at every start would be clicked away unread.
enum class NoMidiNotice { MessageBox, StatusLine };
// The virtual box is chosen when the stored input and output both name it.
NoMidiNotice noMidiNotice(const SettingsStore& store);
// Notes that the box was shown, so that the next start uses the status line.
void noteNoMidiTold(SettingsStore& store);

} // namespace trimbelo
