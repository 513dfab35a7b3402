#pragma once

#include <span>
#include <string>
#include <string_view>

namespace trimbelo {

// A card message and its entry on the help's page of card messages.
struct CardMessageEntry {
    std::string_view text; // as in Texts.h, "%s" and "%d" where the message is filled
    std::string_view anchor;
};

// Every card message that has a Help button, in the order of the help page.
std::span<const CardMessageEntry> cardMessageEntries();

// The help topic of a card message: "card-messages.html#anchor" for the entry whose text
// the message starts with (its fixed part before any "%"; the longest such), else the
// page alone.
std::string cardMessageHelpTopic(std::string_view message);

} // namespace trimbelo
