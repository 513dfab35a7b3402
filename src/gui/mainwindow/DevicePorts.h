#pragma once

#include "DeviceFollower.h"
#include "DeviceLists.h"
#include "common/ResultCodes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trimbelo::midi {
class MidiPorts;
}

namespace trimbelo::gui {

// What the main window asks of the three MIDI ports: set-up, the Setup menu's lists and
// choices, minimise and restore, exit. MidiPortsDevices is the real one; tests count calls.
class DevicePorts {
public:
    virtual ~DevicePorts() = default;
    virtual Result initPorts() = 0;
    virtual Result buildDeviceMenus() = 0;
    virtual midi::DeviceMenus menus() const = 0;
    // Opens the three devices, each failure reported as at start-up.
    virtual void openAllPorts() = 0;
    virtual void closeAllPorts() = 0;
    virtual Result selectInputDevice(std::uint32_t index) = 0;
    virtual Result selectOutputDevice(std::uint32_t index) = 0;
    virtual Result selectAuditionDevice(std::uint32_t value) = 0;
    virtual void shutdownPorts() = 0;
    // Watching the MIDI system: changed is called on the watcher's thread after every
    // change; an empty one stops the watching. Ports without a watcher never call it.
    virtual void watchPorts(std::function<void()> changed) { (void)changed; }
    // The choice carried over to the ports as they are now; what changed.
    virtual std::vector<midi::RoleChange> followDevices() { return {}; }
    // The chosen devices that are missing (still gone since the last run).
    virtual std::vector<std::string> missingDevices() const { return {}; }
};

class MidiPortsDevices : public DevicePorts {
public:
    explicit MidiPortsDevices(midi::MidiPorts& ports) : ports_(ports) {}
    Result initPorts() override;
    Result buildDeviceMenus() override;
    midi::DeviceMenus menus() const override;
    void openAllPorts() override;
    void closeAllPorts() override;
    Result selectInputDevice(std::uint32_t index) override;
    Result selectOutputDevice(std::uint32_t index) override;
    Result selectAuditionDevice(std::uint32_t value) override;
    void shutdownPorts() override;
    void watchPorts(std::function<void()> changed) override;
    std::vector<midi::RoleChange> followDevices() override;
    std::vector<std::string> missingDevices() const override;

private:
    midi::MidiPorts& ports_;
};

} // namespace trimbelo::gui
