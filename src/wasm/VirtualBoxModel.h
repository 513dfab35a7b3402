#pragma once

#include "device/BoxResponder.h"

#include <emscripten/val.h>

#include <string>

namespace trimbelo::wasm {

// The virtual box for a page and for the card module's tests: the core's BoxResponder,
// its replies handed back with the times they are due, for the page's clock to deliver.
class VirtualBoxModel {
public:
    explicit VirtualBoxModel(int cardSize) : responder_(static_cast<std::size_t>(cardSize)) {}

    // The replies to a message that arrived at `at` (milliseconds of the page's clock):
    // [{at, bytes}] in the order they go out.
    emscripten::val respond(const emscripten::val& message, double at);

    bool insertCard(const emscripten::val& memory); // false for no card's size
    void insertCardBack() { responder_.insertCard(); }
    void removeCard() { responder_.removeCard(); }
    bool hasCard() const { return responder_.hasCard(); }
    emscripten::val cardMemory() const;
    // "Ready", "Reading" or "Unreadable".
    void setCardCondition(const std::string& condition);
    void setFirmware(int major, int minor);
    // The faults of VirtualBoxFaults by their names ({duplicateEvery: 7, lateDelay: 700,
    // corruption: "Nibble", wrongByteAt: 20, ...}); what is left out is off.
    void setFaults(const emscripten::val& faults);
    int requestsReceived() const { return responder_.requestsReceived(); }
    int lastSelectedConfiguration() const { return responder_.lastSelectedConfiguration(); }

private:
    BoxResponder responder_;
};

} // namespace trimbelo::wasm
