#pragma once

#include "common/Prompter.h"

#include <QObject>

#include <functional>

namespace trimbelo::gui {

class DevicePorts;
class MainMenu;
class SetupMenu;

// The main window's side of the three MIDI devices: opening them at start-up with its
// messages, the Setup menu's choices, closing them while the window is minimised, and
// shutting them down at exit. Without ports it does nothing.
class DeviceControl : public QObject {
    Q_OBJECT
public:
    DeviceControl(DevicePorts* ports, Prompter& prompter, MainMenu& menu, QObject* parent);

    // initPorts, the device lists and the Setup menu, then the three devices opened.
    // noMidiDevices: told when the MIDI system has no device (the virtual ones remain).
    void initialise(const std::function<void()>& noMidiDevices);
    // A Setup menu command; false when the number is none of its entries.
    bool select(int command);
    // Minimised: the devices close; restored: they open again (each once).
    void windowMinimised(bool minimised);
    void shutdown();
    // Moves the Setup menu's check marks to the current choice (made elsewhere).
    void refreshMenus();

    bool devicesOpen() const { return devicesOpen_; }

private:
    void startUpError(std::string_view text);

    DevicePorts* ports_;
    Prompter& prompter_;
    SetupMenu* setupMenu_;
    bool devicesOpen_ = false;
};

} // namespace trimbelo::gui
