/*
 * Runs the built-in example configurations through the code that stores them. Each document is
 * serialized, decoded and encoded again, and the bytes have to match. It is then built into a card
 * image, and its stored records are checked socket by socket against the record rules.
 */
#include "examples/ExampleConfigurations.h"
#include "device/CardImage.h"
#include "device/CardLayout.h"
#include "device/Protocol.h"
#include "document/ConfigurationCodec.h"
#include "document/NameLists.h"
#include "document/StoredBytes.h"
#include "functions/RecordRules.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace trimbelo {
namespace {

std::vector<ExampleConfiguration> examples() {
    return buildExampleConfigurations(builtInNameList(NameListKind::Percussion),
                                      builtInNameList(NameListKind::Controllers));
}

// Each example reads back as it was built, fits a 16 Kbit card, and holds only records
// that keep the rules of their kinds.
TEST(ExampleConfigurationsTest, EveryExampleReadsBackFitsAndKeepsTheRules) {
    std::set<std::string> names;
    for (auto& example : examples()) {
        SCOPED_TRACE(example.fileName);
        names.insert(example.fileName);
        ConfigurationDocument& doc = *example.document;
        const auto bytes = serializeConfiguration(doc);
        const DecodedConfiguration back = decodeConfiguration(bytes);
        // Stops here on failure, since the lines below dereference back.document.
        ASSERT_TRUE(back.ok());
        EXPECT_TRUE(back.warnings.empty());
        // Comparing bytes covers the whole stored form, so a field lost in decoding shows up
        // without a field-by-field comparison.
        EXPECT_EQ(encodeConfiguration(*back.document), bytes);
        std::vector<std::uint8_t> image(kImageBufferSize);
        EXPECT_EQ(buildImage(kSizeCode16Kbit, image, doc), Result::Success);
        int functions = 0;
        for (int s = 0; s < kSocketCount; ++s) {
            const auto record = storedRecord(doc, s);
            if (!record.empty()) {
                ++functions;
                EXPECT_EQ(recordProblem(s, record), std::nullopt) << "socket " << s;
            }
        }
        // An example with all sockets empty would pass the loop above unchecked.
        EXPECT_GT(functions, 0);
        EXPECT_NE(doc.title.str(), "Default Configuration.");
    }
    // The set drops duplicates, so this counts distinct file names.
    EXPECT_GE(names.size(), 6u);
}

} // namespace
} // namespace trimbelo
