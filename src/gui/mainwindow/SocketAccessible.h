#pragma once

namespace trimbelo::gui {

// Makes Qt's accessibility see the front panel as a group of radio buttons: each socket
// reads as checked while it is the chosen one, and its press and toggle actions (a screen
// reader's "activate", switch access, voice control) choose it as a click does. Called by
// every socket button; installs once.
void installSocketAccessible();

} // namespace trimbelo::gui
