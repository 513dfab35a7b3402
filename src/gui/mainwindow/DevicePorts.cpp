/*
 * Hands each of the main window's device requests straight to the MidiPorts object it was built
 * with and returns that object's answer as it stands. It holds no state beyond the reference, so
 * the MidiPorts must outlive it.
 */
#include "mainwindow/DevicePorts.h"

#include "MidiPorts.h"

namespace trimbelo::gui {

Result MidiPortsDevices::initPorts() {
    return ports_.initPorts();
}
Result MidiPortsDevices::buildDeviceMenus() {
    return ports_.buildDeviceMenus();
}
midi::DeviceMenus MidiPortsDevices::menus() const {
    return ports_.menus();
}
void MidiPortsDevices::openAllPorts() {
    ports_.openAllPorts();
}
void MidiPortsDevices::closeAllPorts() {
    ports_.closeAllPorts();
}
Result MidiPortsDevices::selectInputDevice(std::uint32_t index) {
    return ports_.selectInputDevice(index);
}
Result MidiPortsDevices::selectOutputDevice(std::uint32_t index) {
    return ports_.selectOutputDevice(index);
}
Result MidiPortsDevices::selectAuditionDevice(std::uint32_t value) {
    return ports_.selectAuditionDevice(value);
}
void MidiPortsDevices::shutdownPorts() {
    ports_.shutdownPorts();
}
// The function is moved on, not kept here. It runs on the watcher's thread, so it must not touch
// widgets directly.
void MidiPortsDevices::watchPorts(std::function<void()> changed) {
    ports_.watchPorts(std::move(changed));
}
std::vector<midi::RoleChange> MidiPortsDevices::followDevices() {
    return ports_.followDevices();
}
std::vector<std::string> MidiPortsDevices::missingDevices() const {
    return ports_.missingDevices();
}

} // namespace trimbelo::gui
