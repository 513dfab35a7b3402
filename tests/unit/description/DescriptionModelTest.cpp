#include "description/DescriptionModel.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "document/ConfigurationCodec.h"

#include "RecordingPrompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trimbelo;

namespace {

std::string truncated(std::string_view tooMany) {
    return formatText(texts::kTwoLines, std::string(tooMany), std::string(texts::kStringTruncated));
}

struct DescriptionModelTest : ::testing::Test {
    ConfigurationDocument doc = [] {
        ConfigurationDocument d;
        newConfiguration(d);
        return d;
    }();
    trimbelo::testing::RecordingPrompter prompter;
};

TEST_F(DescriptionModelTest, OpensOnTheDocumentAndCutsEachBoxInTheirOrder) {
    doc.socketDescriptions[12].assign("Caf\xE9 chord");
    DescriptionModel model(doc);
    EXPECT_EQ(model.form().title, "Default Configuration.");
    EXPECT_EQ(model.form().sockets[12], "Caf\xC3\xA9 chord");
    EXPECT_FALSE(model.changed());

    ASSERT_TRUE(model.setSocket(14, std::string(120, 'b')));
    ASSERT_TRUE(model.setSocket(2, std::string(120, 'a')));
    model.setDescription(std::string(100, 'd'));
    model.setTitle(std::string(60, 't'));
    EXPECT_FALSE(model.setSocket(16, "x"));
    model.accept(doc, prompter);
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{
                                    truncated(texts::kTooManyTitleCharacters),
                                    truncated(texts::kTooManyDescriptionCharacters),
                                    truncated(texts::kTooManySocketCharacters),
                                    truncated(texts::kTooManySocketCharacters),
                                }));
    EXPECT_EQ(doc.title.str(), std::string(49, 't'));
    EXPECT_EQ(doc.socketDescriptions[14].str(), std::string(99, 'b'));
    EXPECT_EQ(doc.modified, 1u);
}

TEST_F(DescriptionModelTest, WhatEightBitTextCannotHoldIsReplacedAndUneditedLeavesModified) {
    DescriptionModel unedited(doc);
    unedited.accept(doc, prompter);
    EXPECT_EQ(doc.modified, 0u);

    DescriptionModel model(doc);
    model.setTitle("Piano \xE2\x99\xAB");
    model.setSocket(0, "two\nlines");
    model.accept(doc, prompter);
    EXPECT_EQ(doc.title.str(), "Piano ?");
    EXPECT_EQ(doc.socketDescriptions[0].str(), "two lines");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{std::string(texts::kTextsReplaced)});
}

} // namespace
