#pragma once

#include "DeviceLists.h"
#include "common/ResultCodes.h"

#include <cstdint>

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

private:
    midi::MidiPorts& ports_;
};

} // namespace trimbelo::gui
