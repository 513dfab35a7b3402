#pragma once

namespace trimbelo::gui {

// Makes Qt's accessibility see a PianoKeyboard as a group of keys, one named child per
// key ("C3", "E3, selected"), with the focused key as its focus child. Called by every
// keyboard; installs once.
void installKeyboardAccessible();

} // namespace trimbelo::gui
