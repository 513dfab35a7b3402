/*
 * Copies the main window's size and maximised state to and from the settings.
 */
#include "mainwindow/WindowSize.h"

#include "settings/WindowSettings.h"

#include <QWidget>

namespace trimbelo::gui {

void restoreWindowSize(QWidget& window, const SettingsStore& settings) {
    const WindowSettings stored = WindowSettings::load(settings);
    if (stored.stored()) {
        window.resize(stored.width, stored.height);
    }
    if (stored.maximised) {
        // Set after the resize and added to the flags already there, so other window states are
        // kept.
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
}

void storeWindowSize(const QWidget& window, SettingsStore& settings) {
    WindowSettings s;
    // While maximised, size() is the maximised size; normalGeometry() holds the one to go back to.
    const QSize size = window.isMaximized() ? window.normalGeometry().size() : window.size();
    s.width = size.width();
    s.height = size.height();
    s.maximised = window.isMaximized();
    s.save(settings);
}

} // namespace trimbelo::gui
