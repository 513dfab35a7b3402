#pragma once

#include "common/Prompter.h"
#include "device/BoxFinder.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace trimbelo {

// The list of boxes to choose from when several answered: the GUI shows it, tests answer
// from a value. Nothing when cancelled.
class BoxChooser {
public:
    virtual ~BoxChooser() = default;
    virtual std::optional<std::size_t> chooseBox(const std::string& prompt,
                                                 const std::vector<std::string>& entries) = 0;
};

// "2.1" and the card size ("16 Kbit", "-" unless the card is ready) of a box that answered.
std::string firmwareText(const StatusRecord& status);
std::string foundCardSizeText(const StatusRecord& status);
// One entry of the list to choose from.
std::string foundBoxEntry(const FoundBox& box);
// The message when none answered: the ports tried, and the virtual box offered.
std::string noBoxText(const FindResult& result, bool offerVirtual);

struct FindChoice {
    enum class Kind { Nothing, Box, VirtualBox };
    Kind kind = Kind::Nothing;
    FoundBox box; // for Box
};

// What Setup, Find Trimbelo makes of the search: one box is offered for communication;
// of several the user chooses one; when none answered the Virtual Trimbelo is offered.
FindChoice chooseFoundBox(const FindResult& result, Prompter& prompter, BoxChooser& chooser);

} // namespace trimbelo
