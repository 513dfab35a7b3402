// parseImage on bytes read from a card, then what a card read does next (the program
// map, the sockets' descriptions). The first byte picks the card size. What parseImage
// takes holds the codes a slot and a block may have, builds into an image of the same
// card, and that image parses back to the same socket records and sequence blocks.
#include "FuzzSupport.h"

#include "device/CardImage.h"
#include "device/CardLayout.h"
#include "document/ConfigurationDocument.h"
#include "document/NameLists.h"
#include "document/ProgramMap.h"
#include "editors/framework/EditorSet.h"
#include "functions/SocketFunctionRecord.h"

#include <algorithm>
#include <vector>

namespace {

using namespace trimbelo;
using fuzz::require;

bool taken(Result r) {
    return r == Result::Success || r == Result::CardUnsupportedBlocks;
}

void describeAll(ConfigurationDocument& doc) {
    static const NameList percussion = builtInNameList(NameListKind::Percussion);
    static const NameList controllers = builtInNameList(NameListKind::Controllers);
    static WorkingCopies working;
    static fuzz::SilentPrompter prompter;
    static EditorSet editors(EditorModelInputs{percussion, controllers, working, prompter});
    editors.describeAll(doc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    constexpr std::uint8_t kSizeCodes[] = {kSizeCode4Kbit, kSizeCode16Kbit, kSizeCode64Kbit};
    const std::uint8_t sizeCode = kSizeCodes[data[0] % 3];
    // The image in a buffer of its own length, so that a read past it is caught.
    const std::vector<std::uint8_t> image(data + 1, data + size);

    const auto read = fuzz::newDocument();
    ConfigurationDocument& doc = *read;
    if (!taken(parseImage(sizeCode, image, doc))) {
        return 0;
    }
    for (const auto& slot : doc.slots) {
        require(slot[kCodeOffset] == kCodeEmpty || slotMayHold(slot[kCodeOffset]));
    }
    for (std::size_t n = 0; n < doc.userSequenceBlocks.size(); ++n) {
        const auto& block = doc.userSequenceBlocks[n];
        require(block.inUse == 0 || block.code == kCodeUserSequenceBlock + n);
    }
    parseProgramMap(doc);
    describeAll(doc);

    std::vector<std::uint8_t> built(kImageBufferSize);
    ImageBuildInfo info;
    if (buildImage(sizeCode, built, doc, &info) != Result::Success) {
        return 0;
    }
    require(info.length <= imageAreaSize(sizeCode));

    const auto again = fuzz::newDocument();
    ConfigurationDocument& back = *again;
    require(parseImage(sizeCode, built, back) == Result::Success);
    for (std::size_t s = 0; s < doc.slots.size(); ++s) {
        const auto record = SocketFunctionRecord(doc.slots[s]).bytes();
        const auto backRecord = SocketFunctionRecord(back.slots[s]).bytes();
        require(std::equal(record.begin(), record.end(), backRecord.begin(), backRecord.end()));
    }
    for (std::size_t n = 0; n < doc.userSequenceBlocks.size(); ++n) {
        const UserSequenceBlock& first = doc.userSequenceBlocks[n];
        const UserSequenceBlock& readBack = back.userSequenceBlocks[n];
        if (readBack.inUse == 1) {
            require(first.inUse == 1 && readBack.code == first.code &&
                    readBack.length == first.length);
            require(std::equal(first.body.begin(), first.body.begin() + first.length,
                               readBack.body.begin()));
        }
    }
    return 0;
}
