#pragma once

class QWidget;

namespace trimbelo {
class SettingsStore;
}

namespace trimbelo::gui {

// The main window's size and maximised state between runs. Restoring does nothing
// without a stored size (the window keeps the size its contents ask for).
void restoreWindowSize(QWidget& window, const SettingsStore& settings);
// Stores the normal size, also while maximised, and whether it is.
void storeWindowSize(const QWidget& window, SettingsStore& settings);

} // namespace trimbelo::gui
