/*
 * Runs blent-cli as a separate program against a simulated box and checks its exit status, its
 * printed text and the files it leaves. A test first starts the sim with the options that put the
 * box in the wanted state, then issues one command after another through cli(). Each command is a
 * new process, so whatever carries over from one to the next lives in the sim and its card or in
 * files. The fixture hands out a card path in the test's temporary folder, which lets a test
 * inspect the card once the sim has stopped.
 */
#include "CliOnSim.h"

#include "RecordingPrompter.h"
#include "SampleConfiguration.h"

#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <cstdlib>
#include <filesystem>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;

// blent-cli driving a trimbelo-sim over JACK, as a user with a box on a MIDI interface
// would, with settings and data folders of the test's own.
class CliOnJack : public CliOnSim {
protected:
    // When the base class skips, this still runs to its end, which does no harm: GoogleTest does
    // not enter the test body after a skip in SetUp.
    void SetUp() override {
        CliOnSim::SetUp();
        card = dir.file("card.bin");
    }

    // Runs a command that must succeed; when it does not, says what it printed.
    ::testing::AssertionResult succeeds(std::vector<std::string> args) {
        // The exit status is 0 only for a normal end; a command that was killed for taking too
        // long, or that died of a signal, arrives here as -1 and so counts as failed.
        const RunResult r = cli(std::move(args));
        if (r.exitStatus == 0) {
            return ::testing::AssertionSuccess();
        }
        // Returned rather than asserted here, so that ASSERT_TRUE in the calling test stops that
        // test and shows this text.
        return ::testing::AssertionFailure() << "exit status " << r.exitStatus << "\n"
                                             << r.out << r.err;
    }

    // A failed read marks the test as failed but still returns the document, because ASSERT cannot
    // be used in a function that returns a value.
    ConfigurationDocument read(const std::string& path) {
        ConfigurationDocument doc;
        testing::RecordingPrompter prompter;
        EXPECT_TRUE(isSuccess(readConfigurationFile(doc, path, prompter))) << path;
        return doc;
    }

    std::string card;
};

TEST_F(CliOnJack, StatusReportsTheBoxAndItsCard) {
    startSim({"--card", card, "--card-size", "64", "--firmware", "3.2", "--copy-protect"});
    const RunResult r = cli({"status"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    // The whole output is compared, so an added, missing or reordered line fails the test as well
    // as a wrong value.
    EXPECT_EQ(r.out, "Firmware version : 3.2\n"
                     "Memory card size : 64 Kbit\n"
                     "Card state : ready\n"
                     "Write protected : no\n"
                     "Copy protected : yes\n");
}

TEST_F(CliOnJack, TracePrintsTheExchangeInWordsOnStderr) {
    startSim({"--card", card, "--card-size", "64", "--firmware", "3.2"});
    const RunResult r = cli({"--trace", "status"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find("Firmware version : 3.2\n"), std::string::npos) << r.out;
    // The search starts at " ms" because the time printed before it differs from run to run.
    EXPECT_NE(r.err.find(" ms  out  box       status request  | F0 7D 43 35 40 F7\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(" ms  in   box       status reply: firmware 3.2, 64 Kbit, ready  | "
                         "F0 7D 43 35 60 00 32 45 02 F7\n"),
              std::string::npos)
        << r.err;
    // Without it, nothing of the kind.
    EXPECT_EQ(cli({"status"}).err, "");
}

// One card state: option is both the value given to --card-state and the name of the test
// instance, while state and size are the texts expected in the status output.
struct CardStateCase {
    const char* option;
    const char* state;
    const char* size;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CardStateCase; without it a failure would show the bytes of the struct.
void PrintTo(const CardStateCase& c, std::ostream* os) {
    *os << c.option;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one CliOnJack already has.
class CliOnJackCardStates : public CliOnJack,
                            public ::testing::WithParamInterface<CardStateCase> {};

TEST_P(CliOnJackCardStates, StatusShowsTheStateTheSimWasGiven) {
    startSim({"--card-state", GetParam().option});
    const RunResult r = cli({"status"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("Card state : ") + GetParam().state + "\n"), std::string::npos)
        << r.out << r.err;
    EXPECT_NE(r.out.find(std::string("Memory card size : ") + GetParam().size + "\n"),
              std::string::npos)
        << r.out << r.err;
}

// The last argument names the instances, and GoogleTest takes only letters, digits and underscores
// there: an option such as "not-formatted" could not be added without changing its name first.
INSTANTIATE_TEST_SUITE_P(States, CliOnJackCardStates,
                         ::testing::Values(CardStateCase{"none", "none", "-"},
                                           CardStateCase{"reading", "reading", "-"},
                                           CardStateCase{"unreadable", "unreadable", "-"}),
                         [](const auto& param) { return std::string(param.param.option); });

// Follows one card through its states: not formatted, formatted smaller than its memory, written,
// read back. The ASSERTs guard the steps that later ones build on.
TEST_F(CliOnJack, FormatThenAConfigurationGoesToTheCardAndComesBackWhole) {
    startSim({"--card", card, "--card-size", "64", "--card-state", "not-formatted"});
    const RunResult before = cli({"status"});
    EXPECT_NE(before.out.find("Card state : not formatted"), std::string::npos)
        << before.out << before.err;

    const RunResult format = cli({"format", "16"});
    ASSERT_EQ(format.exitStatus, 0) << format.out << format.err;
    const RunResult formatted = cli({"status"});
    EXPECT_NE(formatted.out.find("Memory card size : 16 Kbit"), std::string::npos)
        << formatted.out << formatted.err;
    EXPECT_NE(formatted.out.find("Card state : ready"), std::string::npos)
        << formatted.out << formatted.err;

    const std::string sample = sampleFile();
    const RunResult write = cli({"write-card", sample});
    ASSERT_EQ(write.exitStatus, 0) << write.out << write.err;
    const std::string back = dir.file("back.VRZ");
    const RunResult readCard = cli({"read-card", back});
    ASSERT_EQ(readCard.exitStatus, 0) << readCard.out << readCard.err;

    // Both files go through the same reader and are compared as documents, so the test asks for
    // equal contents and not for equal file bytes.
    const ConfigurationDocument original = read(sample);
    const ConfigurationDocument copy = read(back);
    for (int s = 0; s < kSocketCount; ++s) {
        EXPECT_EQ(copy.slots[s], original.slots[s]) << "socket " << s + 1;
    }
    for (int b = 0; b < kUserSequenceBlockCount; ++b) {
        EXPECT_EQ(copy.userSequenceBlocks[b], original.userSequenceBlocks[b]) << "block " << b;
    }
    EXPECT_EQ(copy.programMapBlock, original.programMapBlock);
    // The card is the sim's file: it still holds the configuration after the sim has gone,
    // on the 64 Kbit memory now formatted as 16 Kbit.
    sim->stop();
    // 64 Kbit is 64 * 1024 / 8 = 8192 bytes: formatting as 16 Kbit leaves the file at the size of
    // the memory, not at 2048 bytes.
    EXPECT_EQ(readFile(card).size(), 8192u);
    EXPECT_EQ(static_cast<std::uint8_t>(readFile(card)[2]), 0x03);
    // The cast matters where char is signed: a byte 0xFF would become -1, which differs from 255,
    // and the check would pass on it.
    EXPECT_NE(static_cast<std::uint8_t>(readFile(card)[16]), 0xFF);
}

TEST_F(CliOnJack, AnErasedCardHoldsNoConfiguration) {
    startSim({"--card", card});
    // Written first, so that the read failing later shows the work of erase and not a card that
    // never held anything.
    const RunResult write = cli({"write-card", sampleFile()});
    ASSERT_EQ(write.exitStatus, 0) << write.out << write.err;
    const RunResult erase = cli({"erase"});
    ASSERT_EQ(erase.exitStatus, 0) << erase.out << erase.err;
    const RunResult readCard = cli({"read-card", dir.file("none.VRZ")});
    EXPECT_EQ(readCard.exitStatus, 1);
    EXPECT_NE(readCard.err.find("Could not find Configuration 1 on the Trimbelo memory card."),
              std::string::npos)
        << readCard.out << readCard.err;
    // The failed read must not leave an empty or partial file at the path it was given.
    EXPECT_FALSE(std::filesystem::exists(dir.file("none.VRZ")));
}

TEST_F(CliOnJack, BothProtectionsToggleOnAndOff) {
    startSim({"--card", card});
    // Its output, or why there is none.
    const auto status = [&] {
        const RunResult r = cli({"status"});
        return r.out + r.err;
    };
    // The order matters: while write protection is on, the copy protection toggle is refused, so
    // write protection has to be taken off again before copy protection can be tried.
    ASSERT_TRUE(succeeds({"toggle-write-protect"}));
    std::string now = status();
    EXPECT_NE(now.find("Write protected : yes"), std::string::npos) << now;
    // A write-protected card takes no other change.
    const RunResult refused = cli({"toggle-copy-protect"});
    // cli() passes --yes, so this refusal comes from the state of the card and not from an
    // unanswered question.
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_NE(refused.err.find("The Trimbelo memory card is write protected."), std::string::npos)
        << refused.err;
    ASSERT_TRUE(succeeds({"toggle-write-protect"}));
    ASSERT_TRUE(succeeds({"toggle-copy-protect"}));
    now = status();
    EXPECT_NE(now.find("Write protected : no"), std::string::npos) << now;
    EXPECT_NE(now.find("Copy protected : yes"), std::string::npos) << now;
    ASSERT_TRUE(succeeds({"toggle-copy-protect"}));
    now = status();
    EXPECT_NE(now.find("Copy protected : no"), std::string::npos) << now;
}

TEST_F(CliOnJack, ABoxThatDoesNotAnswerIsGivenUpAfterTheResends) {
    startSim({"--drop-every", "1"});
    const RunResult r = cli({"status"});
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find("Unable to communicate with the Trimbelo."), std::string::npos)
        << r.out << r.err;
    // 22 * 150 ms is 3300 ms. The time covers the whole run of the program, start-up included, so
    // only a lower bound is checked.
    EXPECT_GE(r.took, 22 * 150ms);

    // A command that changes the card must end with the same message as one that only asks for the
    // status.
    const RunResult write = cli({"write-card", sampleFile()});
    EXPECT_EQ(write.exitStatus, 1);
    EXPECT_NE(write.err.find("Unable to communicate with the Trimbelo."), std::string::npos)
        << write.out << write.err;
}

} // namespace
} // namespace trimbelo::integration
