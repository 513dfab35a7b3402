/*
 * Resets a configuration to its starting state and decides which record codes a slot accepts. The
 * program map is set up as block bytes first, and parseProgramMap then derives the table and
 * additional data from them, so that call has to follow the last write to the block.
 */
#include "document/ConfigurationDocument.h"

#include "common/Texts.h"
#include "document/ProgramMap.h"

namespace trimbelo {

bool slotMayHold(std::uint8_t code) {
    // The high nibble alone decides: 0x45 & 0xF0 gives 0x40, so all sixteen block codes are
    // refused.
    const bool sequenceBlock = (code & 0xF0) == kCodeUserSequenceBlock;
    return code != kCodeHeaderBlock && !sequenceBlock && code < kCodeProgramMapBlock;
}

void newConfiguration(ConfigurationDocument& doc) {
    doc.modified = 0;
    doc.magic = kMagic;
    doc.version = kVersion;

    doc.title.assign(texts::kDefaultTitle);
    doc.description.assign(texts::kDefaultDescription);
    for (auto& d : doc.socketDescriptions) {
        d.assign(texts::kNoConfigurationSet);
    }

    doc.headerBlock[0] = kCodeHeaderBlock;
    doc.headerBlock[1] = 14;

    doc.programMapBlock.fill(0);
    doc.programMapBlock[0] = kCodeProgramMapBlock;
    // One three-byte message per channel after the code, length and count bytes; channel 15 lands
    // at 48 to 50.
    for (int n = 0; n < kChannelCount; ++n) {
        const std::size_t at = 3 + 3 * static_cast<std::size_t>(n);
        doc.programMapBlock[at] = static_cast<std::uint8_t>(0xB0 | n);
        doc.programMapBlock[at + 1] = 0x7B;
        doc.programMapBlock[at + 2] = 0x00;
    }
    // 16 channels of 3 bytes make 48; the length also covers the count byte, hence 49.
    doc.programMapBlock[2] = 48;
    doc.programMapBlock[1] = 49;
    parseProgramMap(doc); // the default block holds nothing unsupported

    for (int n = 0; n < kUserSequenceBlockCount; ++n) {
        UserSequenceBlock& b = doc.userSequenceBlocks[static_cast<std::size_t>(n)];
        b.inUse = 0;
        b.code = static_cast<std::uint8_t>(kCodeUserSequenceBlock + n);
        b.length = 6;
        b.body[2] = 3;
        b.body[3] = 60;
        b.body[4] = 62;
        b.body[5] = 64;
    }

    for (auto& slot : doc.slots) {
        slot.fill(0);
    }
    doc.endBlock = {kCodeEndBlock, 0x00};
    doc.currentFileName.clear();
}

} // namespace trimbelo
