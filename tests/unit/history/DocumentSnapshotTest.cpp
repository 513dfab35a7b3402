/*
 * Checks the comparing and restoring of whole configurations. Content means what is stored in a
 * configuration, while the modified mark and the file name belong to the running program.
 * Comparison ignores those two, and restoring leaves them alone unless the caller asks for the
 * name as well.
 */
#include "history/DocumentSnapshot.h"
#include "document/ConfigurationCodec.h"

#include <gtest/gtest.h>

#include <functional>

using namespace trimbelo;

namespace {
ConfigurationDocument newDocument() {
    ConfigurationDocument doc;
    newConfiguration(doc);
    return doc;
}
} // namespace

TEST(DocumentSnapshot, EveryStoredFieldCountsButNotTheSavedStateOrTheName) {
    const ConfigurationDocument base = newDocument();
    const std::function<void(ConfigurationDocument&)> stored[] = {
        [](ConfigurationDocument& d) { d.title.assign("Evening set"); },
        [](ConfigurationDocument& d) { d.description.assign("Two chords"); },
        [](ConfigurationDocument& d) { d.socketDescriptions[15].assign("Sequence"); },
        [](ConfigurationDocument& d) { d.slots[3][7] = 1; },
        [](ConfigurationDocument& d) { d.programMap[2].volume = 90; },
        [](ConfigurationDocument& d) { d.programMapBlock[5] = 0x42; },
        [](ConfigurationDocument& d) { d.additionalData[0] = 0xF0; },
        [](ConfigurationDocument& d) { d.userSequenceBlocks[4].inUse = 1; },
        [](ConfigurationDocument& d) { d.reserved[9] = 7; },
    };
    for (const auto& change : stored) {
        // Starts from a new copy each time, so that one changed field alone has to make the
        // difference.
        ConfigurationDocument other = base;
        change(other);
        EXPECT_FALSE(sameContent(base, other));
    }
    ConfigurationDocument renamed = base;
    renamed.modified = 1;
    renamed.currentFileName = "/tmp/other.VRZ";
    EXPECT_TRUE(sameContent(base, renamed));
}

TEST(DocumentSnapshot, RestoreGivesTheSameBytesAndKeepsWhatTheCallerOwns) {
    ConfigurationDocument before = newDocument();
    before.currentFileName = "/tmp/before.VRZ";
    ConfigurationDocument doc = before;
    doc.title.assign("Changed");
    doc.slots[0][0] = 0x20;
    doc.modified = 1;
    doc.currentFileName = "/tmp/saved-as.VRZ";

    restoreContent(doc, before, false);
    ConfigurationDocument expected = before;
    // The bytes agree although the two documents carry different file names here, so the name is
    // not part of the serialized form.
    EXPECT_EQ(serializeConfiguration(doc), serializeConfiguration(expected));
    // Restoring does not decide whether the document counts as modified; that remains with the
    // caller.
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(doc.currentFileName, "/tmp/saved-as.VRZ");

    // A change that carries the name (a card read) brings the old one back.
    restoreContent(doc, before, true);
    EXPECT_EQ(doc.currentFileName, "/tmp/before.VRZ");
}
