/*
 * Turns the result of a box search into a question for the user and the answer into a FindChoice.
 * The number of boxes found picks the path: none offers the virtual box, one asks for a yes or no,
 * several go to the chooser. The text helpers above it supply the wording, and whatever is
 * declined or cancelled ends as Kind::Nothing.
 */
#include "device/FindDialogue.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "device/CardOperations.h"
#include "device/CardSize.h"

namespace trimbelo {

std::string firmwareText(const StatusRecord& status) {
    return formatText(texts::kFirmwareVersion, int{status.firmwareMajor},
                      int{status.firmwareMinor});
}

std::string foundCardSizeText(const StatusRecord& status) {
    return std::string(cardSizeText(status));
}

std::string foundBoxEntry(const FoundBox& box) {
    return formatText(texts::kFoundBoxEntry, box.input, box.output, firmwareText(box.status),
                      foundCardSizeText(box.status));
}

std::string noBoxText(const FindResult& result, bool offerVirtual) {
    std::string text(texts::kNoBoxAnswered);
    text += '\n';
    if (result.outputsTried.empty()) {
        text += texts::kNoPortsToTry;
    } else {
        std::string tried;
        for (const std::string& name : result.outputsTried) {
            // The separator goes before each name but the first, so ports A and B read "A, B" with
            // no trailing comma.
            tried += (tried.empty() ? "" : ", ") + name;
        }
        text += formatText(texts::kPortsTried, tried);
    }
    if (offerVirtual) {
        text += "\n\n";
        text += texts::kUseVirtualInstead;
    }
    return text;
}

FindChoice chooseFoundBox(const FindResult& result, Prompter& prompter, BoxChooser& chooser) {
    if (result.boxes.empty()) {
        const MessageAnswer a =
            prompter.show(cardMessage(noBoxText(result, true), MessageIcon::Question,
                                      MessageButtons::YesNo, MessageAnswer::No));
        // Any answer other than Yes leaves the default FindChoice, whose kind is Nothing.
        return a == MessageAnswer::Yes ? FindChoice{FindChoice::Kind::VirtualBox, {}}
                                       : FindChoice{};
    }
    if (result.boxes.size() == 1) {
        const FoundBox& box = result.boxes.front();
        const MessageAnswer a = prompter.show(
            cardMessage(formatText(texts::kOneBoxFound, firmwareText(box.status),
                                   foundCardSizeText(box.status), box.input, box.output),
                        MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes));
        return a == MessageAnswer::Yes ? FindChoice{FindChoice::Kind::Box, box} : FindChoice{};
    }
    std::vector<std::string> entries;
    // Entries keep the order of result.boxes, so the chosen index can be used on that list
    // directly.
    for (const FoundBox& box : result.boxes) {
        entries.push_back(foundBoxEntry(box));
    }
    const auto chosen = chooser.chooseBox(std::string(texts::kChooseBox), entries);
    // The empty test must come first, as it guards the dereference; an index past the list is
    // treated like a cancel.
    if (!chosen || *chosen >= result.boxes.size()) {
        return {};
    }
    return {FindChoice::Kind::Box, result.boxes[*chosen]};
}

} // namespace trimbelo
