#include "programmap/ProgramMapModel.h"

#include "common/Texts.h"
#include "document/ConfigurationCodec.h"
#include "document/ProgramMap.h"

#include "RecordingPrompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trimbelo;

namespace {

struct ProgramMapModelTest : ::testing::Test {
    ConfigurationDocument doc = [] {
        ConfigurationDocument d;
        newConfiguration(d);
        return d;
    }();
    trimbelo::testing::RecordingPrompter prompter;
    NameList names = builtInNameList(NameListKind::Instruments);

    std::vector<std::uint8_t> additional() const {
        const auto m = additionalDataMessages(doc);
        return {m.begin(), m.end()};
    }
};

TEST_F(ProgramMapModelTest, OpensOnTheTableAndTakesEditsHeldInTheirRanges) {
    doc.programMap[2] = ProgramMapRow{1, 5, 90, 20, 40, 7};
    doc.programMap[9].program = 35; // "Drums" alone cannot show it
    ProgramMapModel model(doc, names);
    const ProgramMapFormRow& row = model.form().rows[2];
    EXPECT_EQ(row.program, 5);
    EXPECT_EQ(row.pan, 20 - 64);
    EXPECT_TRUE(row.included);
    EXPECT_FALSE(model.form().rows[9].program.has_value());
    EXPECT_EQ(programChoices(2, names).at(5), "6 Instrument 6");
    EXPECT_EQ(programChoices(9, names), std::vector<std::string>{"Drums"});
    EXPECT_FALSE(model.changed());

    EXPECT_TRUE(model.setVolume(0, 200));
    EXPECT_TRUE(model.setPan(1, -70));
    EXPECT_TRUE(model.setPan(2, 70));
    EXPECT_TRUE(model.setReverb(3, 300));
    EXPECT_TRUE(model.selectProgram(4, 12));
    EXPECT_TRUE(model.setIncluded(4, true));
    EXPECT_FALSE(model.selectProgram(9, 1)) << "channel 10 has one choice";
    EXPECT_FALSE(model.setVolume(16, 1));
    ASSERT_TRUE(model.accept(doc, prompter));
    EXPECT_EQ(doc.programMap[0].volume, 127);
    EXPECT_EQ(doc.programMap[1].pan, 0);
    EXPECT_EQ(doc.programMap[2].pan, 127);
    EXPECT_EQ(doc.programMap[3].reverb, 127);
    EXPECT_EQ(doc.programMap[4].program, 12);
    EXPECT_EQ(doc.programMap[9].program, 35) << "no selection keeps the program";
    EXPECT_EQ(doc.modified, 1u);
    EXPECT_EQ(doc.programMapBlock[3 + 48 + 11], 0xC4) << "rebuilt after channel 3";
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProgramMapModelTest, AdditionalDataIsReadOnlyWhenTouchedAndRefusedWhenNotInTheForm) {
    const std::vector<std::uint8_t> data{0xF0, 0x41, 0xF7};
    std::copy(data.begin(), data.end(), doc.additionalData.begin());
    doc.additionalData[4] = 0x55; // after the end mark: kept while the box is untouched
    {
        ProgramMapModel model(doc, names);
        EXPECT_EQ(model.form().additionalData, "F0 41 F7 ");
        ASSERT_TRUE(model.accept(doc, prompter));
        EXPECT_EQ(doc.additionalData[4], 0x55);
        EXPECT_EQ(doc.modified, 0u) << "nothing edited";
    }
    for (const char* text : {"F0 7G F7 ", "F07EF7", "F0 90 F7 ", "F0 01 F7 02 "}) {
        ProgramMapModel model(doc, names);
        model.setVolume(0, 50);
        model.setAdditionalData(text);
        const ConfigurationDocument before = doc;
        EXPECT_FALSE(model.accept(doc, prompter)) << text;
        EXPECT_TRUE(doc.programMap == before.programMap) << "not even the other edits";
    }
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>(4, std::string(texts::kAdditionalDataForm)));

    ProgramMapModel emptied(doc, names);
    emptied.setAdditionalData("");
    ASSERT_TRUE(emptied.accept(doc, prompter));
    EXPECT_TRUE(additional().empty());
    EXPECT_EQ(doc.additionalData[4], 0);
}

TEST_F(ProgramMapModelTest, ContentTooLargeForTheBlockIsRefused) {
    // Sixteen channels take 176 bytes after the 48 of All Notes Off: 30 bytes are left.
    const auto sysEx = [](int n) {
        std::string text = "F0 ";
        for (int i = 0; i < n - 2; ++i) {
            text += "01 ";
        }
        return text + "F7 ";
    };
    for (const int size : {31, 30}) {
        ProgramMapModel model(doc, names);
        for (int c = 0; c < kChannelCount; ++c) {
            model.setIncluded(c, true);
        }
        model.setAdditionalData(sysEx(size));
        EXPECT_EQ(model.accept(doc, prompter), size == 30);
    }
    EXPECT_EQ(prompter.texts(),
              std::vector<std::string>{std::string(texts::kProgramMapDialogTooLarge)});
    EXPECT_EQ(doc.programMapCount(), 254u);
}

} // namespace
