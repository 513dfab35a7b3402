/*
 * Connects the search for a box with the program's own MIDI ports. The search gives port names,
 * while selecting a device needs an index, so the names are looked up in the current device lists.
 * Those lists hold the real devices first and the virtual one after them.
 */
#include "mainwindow/FoundBoxPorts.h"

#include "BoxFinderPorts.h"
#include "MidiPortNames.h"
#include "MidiPorts.h"
#include "device/Clock.h"

#include <optional>

namespace trimbelo::gui {

namespace {

std::optional<std::uint32_t> realDevice(const std::vector<std::string>& names, std::size_t real,
                                        const std::string& name) {
    // Only the first real entries are searched, so a virtual device whose name matches is never
    // taken for a box.
    for (std::size_t i = 0; i < real && i < names.size(); ++i) {
        if (midi::sameDevice(names[i], name)) {
            return static_cast<std::uint32_t>(i);
        }
    }
    return std::nullopt;
}

} // namespace

MidiFoundBoxPorts::MidiFoundBoxPorts(midi::MidiPorts& ports, std::string clientName)
    : ports_(ports), clientName_(std::move(clientName)) {}

FindResult MidiFoundBoxPorts::search(const FindProgress& progress) {
    // The finder uses the two objects above it, so they are declared first and destroyed last.
    midi::BoxFinderPorts finderPorts(ports_.api(), clientName_);
    SteadyClock clock;
    BoxFinder finder(finderPorts, clock);
    return finder.find(progress);
}

bool MidiFoundBoxPorts::useBox(const FoundBox& box) {
    // A port that came after the lists were made is not among the Setup menu's devices.
    const midi::DeviceLists& lists = ports_.devices();
    const auto in = realDevice(lists.inputs, lists.realInputs, box.input);
    const auto out = realDevice(lists.outputs, lists.realOutputs, box.output);
    // Both names must be found before either device is selected, so a missing one leaves the
    // present choice as it was.
    if (!in || !out) {
        return false;
    }
    // Two separate steps, so the output is tried even when the input did not open.
    const bool inOpen = isSuccess(ports_.selectInputDevice(*in));
    const bool outOpen = isSuccess(ports_.selectOutputDevice(*out));
    return inOpen && outOpen;
}

bool MidiFoundBoxPorts::useVirtualBox() {
    const midi::DeviceLists& lists = ports_.devices();
    // The count of real devices is also the index just after them: with three real inputs, 0 to 2
    // are real and 3 is virtual.
    const bool inOpen =
        isSuccess(ports_.selectInputDevice(static_cast<std::uint32_t>(lists.realInputs)));
    const bool outOpen =
        isSuccess(ports_.selectOutputDevice(static_cast<std::uint32_t>(lists.realOutputs)));
    return inOpen && outOpen;
}

} // namespace trimbelo::gui
