#include "functions/RecordRules.h"
#include "common/Hex.h"
#include "common/Texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string_view>

namespace trimbelo {
namespace {

struct Case {
    const char* name;
    int socket;
    std::string_view hex;
    // Empty when the record is accepted.
    std::optional<std::string_view> problem;
};

using Rules = std::optional<std::string_view> (*)(int, std::span<const std::uint8_t>);

void expectProblems(std::span<const Case> cases, Rules rules) {
    for (const Case& c : cases) {
        const auto bytes = parseHexCompact(c.hex);
        ASSERT_TRUE(bytes) << c.name;
        EXPECT_EQ(rules(c.socket, *bytes), c.problem) << c.name;
    }
}

TEST(RecordRulesTest, RecordsFromOutsideAreCheckedAgainstTheirKind) {
    const Case cases[] = {
        {"chord of two notes", 0, "20138a0040003a0690306490346406803064803464", std::nullopt},
        {"drum", 3, "230a80000040000399286400", std::nullopt},
        {"two blocks on a proportional socket", 8, "10138a0010001003903c64000020002003903e6400",
         std::nullopt},
        {"digital output", 2, "a2040000003c", std::nullopt},
        {"range record", 9, "510e80000005fe080040000490ff0164", std::nullopt},
        {"a code no editor writes", 4, "3001ff", std::nullopt},
        {"one byte", 0, "20", texts::kRecordSize},
        {"length too short", 0, "2003", texts::kRecordLengthMismatch},
        {"code 0", 0, "0000", texts::kRecordEmptyCode},
        {"program map code", 0, "f000", texts::kRecordCodeNotForSlot},
        {"user sequence block code", 0, "4100", texts::kRecordCodeNotForSlot},
        {"bit 3 set", 8, "180a80000040000399286400", texts::kRecordVariantCode},
        {"switched code on a proportional socket", 8, "200a80000040000399286400",
         texts::kRecordOtherSocket},
        {"drum of socket 4 in slot 3", 2, "230a80000040000399286400", texts::kRecordOtherSocket},
        {"no trigger block", 0, "20018a", texts::kRecordNoTriggerBlock},
        {"on messages past the end", 0, "20088a00400040039928", texts::kRecordBlocksDoNotFill},
        {"bytes behind the last block", 0, "200b8a00400040039928640000",
         texts::kRecordBlocksDoNotFill},
        {"level above 127", 0, "200a80008000400399286400", texts::kRecordLevelTooHigh},
        {"range record without its template", 8, "500980000005fe08000400",
         texts::kRecordRangeTooShort},
        {"digital output length one short", 0, "a00300000000", texts::kRecordLengthMismatch},
        {"digital output too short", 0, "a0020000", texts::kRecordDigitalOutputTooShort},
    };
    expectProblems(cases, recordProblem);
}

// What a file may hold: the frame, a code a slot may hold, and a code the card reader
// places naming this socket; the kinds' rules are the editors', not the file's.
TEST(RecordRulesTest, StoredRecordsKeepOnlyWhatTheCardRelies) {
    const Case cases[] = {
        {"digital output coded A9 on socket 6", 5, "a9040000053c", std::nullopt},
        {"code 2B anywhere", 12, "2b0180", std::nullopt},
        {"code 5C on a switched socket", 0, "5c00", std::nullopt},
        {"trigger blocks that do not fill", 0, "20088a00400040039927", std::nullopt},
        {"digital output with no body", 3, "a300", std::nullopt},
        {"range record before its templates", 9, "5103800005", std::nullopt},
        {"length too short", 0, "2003", texts::kRecordLengthMismatch},
        {"code 0", 0, "0000", texts::kRecordEmptyCode},
        {"end block code", 0, "ff00", texts::kRecordCodeNotForSlot},
        {"drum of socket 6 in slot 3", 3, "25020000", texts::kRecordOtherSocket},
        {"proportional code in a switched slot", 2, "1200", texts::kRecordOtherSocket},
        {"digital output in a proportional slot", 8, "a0040000003c", texts::kRecordOtherSocket},
    };
    expectProblems(cases, storedRecordProblem);
}

} // namespace
} // namespace trimbelo
