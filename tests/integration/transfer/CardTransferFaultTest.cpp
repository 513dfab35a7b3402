#include "CliOnSim.h"
#include "OtherProgram.h"

#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "device/Protocol.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;

enum class Transfer { Write, Read };

// One run of the table: a card transfer through a sim whose link misbehaves.
struct FaultCase {
    std::string name;
    Transfer transfer;
    const char* cardSize; // Kbit
    std::vector<std::string> faults;
    bool otherProgram = false; // a client that sends status requests to the box meanwhile
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CardTransferUnderFaults : public CliOnSim, public ::testing::WithParamInterface<FaultCase> {
protected:
    // A sim on card (with these options until stopSim), then the command.
    RunResult onSim(const std::string& card, std::vector<std::string> options,
                    std::vector<std::string> command, bool otherProgram = false) {
        std::vector<std::string> all = {"--card", card, "--card-size", GetParam().cardSize};
        all.insert(all.end(), options.begin(), options.end());
        startSim(all);
        RunResult r;
        if (otherProgram) {
            OtherProgram other(simName);
            EXPECT_TRUE(other.connected());
            r = cli(std::move(command));
            EXPECT_GT(other.sent(), 0);
        } else {
            r = cli(std::move(command));
        }
        EXPECT_EQ(sim->stop(), 0) << sim->output();
        sim.reset();
        return r;
    }
};

// Each run either gives exactly what a run without faults gives, or fails with a message;
// never exit status 0 with a difference.
TEST_P(CardTransferUnderFaults, GivesTheExactResultOrFailsWithAMessage) {
    const FaultCase& c = GetParam();
    const std::string sample = sampleFile();
    const std::string cleanCard = dir.file("clean.bin");
    const RunResult write = onSim(cleanCard, {}, {"write-card", sample});
    ASSERT_EQ(write.exitStatus, 0) << write.out << write.err;

    RunResult r;
    std::string expected;
    std::string got;
    const std::string out = dir.file("read.VRZ");
    if (c.transfer == Transfer::Write) {
        expected = readFile(cleanCard);
        const std::string card = dir.file("faulty.bin");
        r = onSim(card, c.faults, {"write-card", sample}, c.otherProgram);
        got = readFile(card);
    } else {
        const std::string cleanRead = dir.file("clean.VRZ");
        const RunResult reference = onSim(cleanCard, {}, {"read-card", cleanRead});
        ASSERT_EQ(reference.exitStatus, 0) << reference.out << reference.err;
        expected = readFile(cleanRead);
        r = onSim(cleanCard, c.faults, {"read-card", out}, c.otherProgram);
        got = std::filesystem::exists(out) ? readFile(out) : "";
    }
    // The table of outcomes, for the record: the last message of a failure.
    std::string message;
    std::istringstream lines(r.err);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.find("see the Help file") == std::string::npos) {
            message = line;
        }
    }
    std::cout << "[ outcome  ] " << c.name << ": "
              << (r.exitStatus == 0 ? "exact" : "failed: " + message) << ", " << r.took.count()
              << " ms\n";
    if (r.exitStatus == 0) {
        EXPECT_EQ(got, expected) << "success reported with other data than the card's\n"
                                 << r.out << r.err;
    } else {
        EXPECT_EQ(r.exitStatus, 1) << r.out << r.err;
        EXPECT_NE(r.err.find("Trimbelo"), std::string::npos) << r.out << r.err;
        EXPECT_EQ(r.out.find("successfully"), std::string::npos) << r.out << r.err;
        if (c.transfer == Transfer::Read) {
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

std::vector<FaultCase> faultTable() {
    std::vector<FaultCase> table;
    for (const Transfer t : {Transfer::Write, Transfer::Read}) {
        const std::string op = t == Transfer::Write ? "Write" : "Read";
        const auto add = [&](const std::string& name, std::vector<std::string> faults,
                             bool other = false) {
            table.push_back({op + name, t, "4", std::move(faults), other});
        };
        add("EveryReplyTwice", {"--duplicate-every", "1"});
        add("EverySeventhReplyTwice", {"--duplicate-every", "7"});
        for (const char* delay : {"300", "700", "1200", "2000"}) {
            add(std::string("EveryThirdReplyLate") + delay,
                {"--late-every", "3", "--late-delay", delay});
        }
        add("WithAnotherProgramAsking", {}, true);
        // Replies the reply checks refuse (a changed nibble they cannot see: see the
        // careful reads over JACK).
        add("EverySeventhReplyOtherIdentification",
            {"--corrupt-reply-every", "7", "--corrupt-kind", "identification"});
        add("EverySeventhReplyShort", {"--corrupt-reply-every", "7", "--corrupt-kind", "length"});
        // The card goes at the last block while every reply comes twice: the error reply
        // must not hide behind a repeat.
        add("CardRemovedAtTheLastBlockBehindRepeats",
            {"--duplicate-every", "1", "--card-removed-at", t == Transfer::Write ? "32" : "31"});
    }
    table.push_back(
        {"Write64KbitEverySeventhReplyTwice", Transfer::Write, "64", {"--duplicate-every", "7"}});
    return table;
}

INSTANTIATE_TEST_SUITE_P(Table, CardTransferUnderFaults, ::testing::ValuesIn(faultTable()),
                         [](const auto& param) { return param.param.name; });

} // namespace
} // namespace trimbelo::integration
