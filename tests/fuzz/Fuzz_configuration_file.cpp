// The .VRZ reader on arbitrary bytes. What it accepts holds the document's invariants,
// builds a card image that ends in FF 00 and is counted as the card usage says, and saves
// and reads back to the same bytes.
#include "FuzzSupport.h"

#include "device/CardImage.h"
#include "device/CardLayout.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <cstdlib>
#include <vector>

namespace {
using trimbelo::fuzz::require;

void checkInvariants(trimbelo::ConfigurationDocument& doc) {
    using namespace trimbelo;
    require(doc.magic == kMagic && doc.version == kVersion && doc.modified == 0);
    require(doc.headerBlock[kCodeOffset] == kCodeHeaderBlock &&
            doc.headerBlock[kLengthOffset] == kHeaderBlockSize - 2);
    require(doc.endBlock == std::array<std::uint8_t, 2>{kCodeEndBlock, 0x00});
    for (std::size_t n = 0; n < doc.userSequenceBlocks.size(); ++n) {
        require(doc.userSequenceBlocks[n].code == kCodeUserSequenceBlock + n);
    }
    for (const auto& slot : doc.slots) {
        require(slotMayHold(slot[kCodeOffset]));
    }
    // Without user sequence blocks the usage is the image and the header.
    bool sequences = false;
    for (const auto& b : doc.userSequenceBlocks) {
        sequences = sequences || b.inUse == 1;
    }
    for (const auto& slot : doc.slots) {
        const bool range = (slot[kCodeOffset] & 0xF0) == kCodeRange;
        sequences = sequences || (range && (slot[8] & 0xF0) == kCodeUserSequenceBlock);
    }
    const std::uint16_t usage = estimateCardUsage(doc);
    static std::vector<std::uint8_t> image(kImageBufferSize);
    std::fill(image.begin(), image.end(), 0);
    ImageBuildInfo info;
    if (buildImage(kSizeCode64Kbit, image, doc, &info) == Result::Success) {
        require(info.length >= 2 && image[info.length - 2] == kCodeEndBlock &&
                image[info.length - 1] == 0x00);
        if (!sequences) {
            require(usage == info.length + kCardHeaderSize);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trimbelo;
    fuzz::SilentPrompter prompter;
    static ConfigurationDocument doc; // large; keep it off the stack
    newConfiguration(doc);
    if (readConfigurationBytes(doc, {data, size}, prompter) != Result::Success) {
        return 0;
    }
    checkInvariants(doc);
    const auto saved = serializeConfiguration(doc);
    static ConfigurationDocument back;
    if (readConfigurationBytes(back, saved, prompter) != Result::Success ||
        serializeConfiguration(back) != saved) {
        std::abort();
    }
    return 0;
}
