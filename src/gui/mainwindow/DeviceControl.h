#pragma once

#include "common/Prompter.h"

#include <QObject>
#include <QString>

#include <functional>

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
    ~DeviceControl() override;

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

    // While busy says so (a card transfer runs) the devices are not followed; the owner
    // calls followPending when it has ended.
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }
    void followPending();

Q_SIGNALS:
    // Sent by the port watcher's thread; queued to followDevices.
    void PortsChangedMessage();
    // What became of the chosen devices, for the status bar.
    void statusLine(const QString& line);

private:
    void startUpError(std::string_view text);
    // The Setup menus rebuilt from the ports as they are now, the chosen devices that went
    // shown as missing and those that came back opened again.
    void followDevices();

    DevicePorts* ports_;
    Prompter& prompter_;
    SetupMenu* setupMenu_;
    bool initialised_ = false; // nothing is opened, followed or stored before
    bool devicesOpen_ = false;
    bool followPending_ = false;
    std::function<bool()> busy_;
};

} // namespace trimbelo::gui
