#include "device/CardMessageHelp.h"
#include "common/Texts.h"
#include "device/CardOperations.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace trimbelo {
namespace {

// A message as shown: its numbers and names filled in, the help line after it.
std::string shown(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 's' || text[i + 1] == 'd')) {
            out += text[i + 1] == 's' ? "16 Kbit" : "42";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST(CardMessageHelpTest, EachMessageOpensItsOwnEntry) {
    std::set<std::string_view> anchors;
    for (const CardMessageEntry& e : cardMessageEntries()) {
        EXPECT_TRUE(anchors.insert(e.anchor).second) << e.anchor;
        const Message m = errorWithHelpMessage(shown(e.text));
        EXPECT_EQ(m.helpTopic, "card-messages.html#" + std::string(e.anchor)) << e.text;
    }
}

TEST(CardMessageHelpTest, OtherTextsOpenThePageAndBoxesWithoutHelpNone) {
    EXPECT_EQ(cardMessageHelpTopic("Something else went wrong."), "card-messages.html");
    const Message done = cardMessage(texts::kReadCardDone, MessageIcon::Information,
                                     MessageButtons::Ok, MessageAnswer::Ok);
    EXPECT_TRUE(done.helpTopic.empty());
    // The plain error (no help line) finds its entry too.
    const Message tooLarge = cardMessage(texts::kConfigurationTooLarge, MessageIcon::Error,
                                         MessageButtons::OkHelp, MessageAnswer::Ok);
    EXPECT_EQ(tooLarge.helpTopic, "card-messages.html#too-large");
}

} // namespace
} // namespace trimbelo
