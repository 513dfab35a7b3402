#include "SimOptions.h"

#include <gtest/gtest.h>

namespace trimbelo::sim {
namespace {

SimOptions parsed(std::vector<std::string> args) {
    // EXPECT does not stop the test, so after an unexpected error the options are still returned
    // and the caller's own checks add their failures to the report.
    const ParsedOptions p = parseSimOptions(args);
    EXPECT_EQ(p.error, "");
    return p.options;
}

TEST(SimOptions, DefaultsAreAReadyFormattedCardWithoutFaults) {
    const SimOptions o = parsed({});
    EXPECT_FALSE(o.api.has_value());
    EXPECT_EQ(o.portName, "Trimbelo");
    EXPECT_EQ(o.cardFile, "");
    EXPECT_FALSE(o.cardSize.has_value());
    EXPECT_EQ(o.cardState, CardState::Ready);
    EXPECT_EQ(o.firmwareMajor, 2);
    EXPECT_EQ(o.firmwareMinor, 1);
    EXPECT_FALSE(o.writeProtect || o.copyProtect || o.verbose || o.faults.wireModel);
    EXPECT_EQ(o.faults.dropEvery + o.faults.lateEvery + o.faults.duplicateEvery +
                  o.faults.wrongIdEvery + o.faults.wrongCountEvery +
                  o.faults.cardRemovedAtTransfer + o.faults.cardStopsAtTransfer +
                  o.faults.corruptReplyEvery,
              0);
}

TEST(SimOptions, EveryOptionSetsItsOwnField) {
    const SimOptions o = parsed({"--midi-api",
                                 "jack",
                                 "--name",
                                 "Box2",
                                 "--card",
                                 "/tmp/c.bin",
                                 "--card-size",
                                 "4",
                                 "--card-state",
                                 "unreadable",
                                 "--firmware",
                                 "3.15",
                                 "--write-protect",
                                 "--copy-protect",
                                 "--drop-every",
                                 "2",
                                 "--late-every",
                                 "3",
                                 "--late-delay",
                                 "250",
                                 "--duplicate-every",
                                 "4",
                                 "--wrong-id-every",
                                 "5",
                                 "--wrong-count-every",
                                 "6",
                                 "--card-removed-at",
                                 "7",
                                 "--card-stops-at",
                                 "8",
                                 "--corrupt-reply-every",
                                 "9",
                                 "--corrupt-kind",
                                 "length",
                                 "--wire-model",
                                 "--verbose"});
    EXPECT_EQ(o.api, midi::MidiApi::Jack);
    EXPECT_EQ(o.portName, "Box2");
    EXPECT_EQ(o.cardFile, "/tmp/c.bin");
    EXPECT_EQ(o.cardSize, kCardSize4Kbit);
    EXPECT_EQ(o.cardState, CardState::Unreadable);
    EXPECT_EQ(o.firmwareMajor, 3);
    EXPECT_EQ(o.firmwareMinor, 15);
    EXPECT_TRUE(o.writeProtect && o.copyProtect && o.verbose && o.faults.wireModel);
    EXPECT_EQ(o.faults.dropEvery, 2);
    EXPECT_EQ(o.faults.lateEvery, 3);
    EXPECT_EQ(o.faults.lateDelay, std::chrono::milliseconds(250));
    EXPECT_EQ(o.faults.duplicateEvery, 4);
    EXPECT_EQ(o.faults.wrongIdEvery, 5);
    EXPECT_EQ(o.faults.wrongCountEvery, 6);
    EXPECT_EQ(o.faults.cardRemovedAtTransfer, 7);
    EXPECT_EQ(o.faults.cardStopsAtTransfer, 8);
    EXPECT_EQ(o.faults.corruptReplyEvery, 9);
    EXPECT_EQ(o.faults.corruption, ReplyCorruption::Length);
}

TEST(SimOptions, BadValuesAreRefusedByName) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--midi-api", "coreaudio"}, "bad value for --midi-api: coreaudio"},
        {{"--card-size", "8"}, "bad value for --card-size: 8"},
        {{"--card-state", "broken"}, "bad value for --card-state: broken"},
        {{"--firmware", "4.0"}, "bad value for --firmware: 4.0"},
        {{"--firmware", "2"}, "bad value for --firmware: 2"},
        {{"--firmware", "2.16"}, "bad value for --firmware: 2.16"},
        {{"--drop-every", "-1"}, "bad value for --drop-every: -1"},
        {{"--late-delay", "soon"}, "bad value for --late-delay: soon"},
        {{"--corrupt-kind", "bits"}, "bad value for --corrupt-kind: bits"},
        {{"--name", ""}, "bad value for --name: "},
        {{"--card"}, "--card needs a value"},
        {{"--slow"}, "unknown option: --slow"},
    };
    for (const auto& [args, error] : cases) {
        EXPECT_EQ(parseSimOptions(args).error, error) << args.front();
    }
}

} // namespace
} // namespace trimbelo::sim
