#pragma once

#include "CardFileAccess.h"
#include "ShortCycles.h"

#include "device/BoxAccess.h"
#include "device/CardLock.h"

#include <memory>

namespace trimbelo::midi {

class MidiPorts;

// The box of the chosen communications output held for one card operation: the built-in
// Virtual Trimbelo by its card file (CardFileAccess), any other box by the name of the
// output port it is reached on (with its MIDI system and server), so that two programs on
// one machine never talk to one box at once.
class PortsBoxAccess : public BoxAccess {
public:
    explicit PortsBoxAccess(MidiPorts& ports);
    ~PortsBoxAccess() override;

    std::optional<std::string> begin() override;
    std::optional<std::string> commit() override;
    void end() override;
    std::optional<std::string> readOnlyNotice() const override;
    void transferStarts() override;
    void transferEnds() override;

private:
    MidiPorts& ports_;
    std::unique_ptr<CardFileAccess> cardFile_; // while the built-in box is held
    CardLock portLock_;
    std::unique_ptr<ShortCycles> shortCycles_; // during a transfer over JACK
};

} // namespace trimbelo::midi
