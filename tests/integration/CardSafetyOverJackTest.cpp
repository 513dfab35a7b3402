#include "CliOnSim.h"

#include "MidiInputPort.h"
#include "MidiOutputPort.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace trimbelo::integration {
namespace {

// Reads unformatted and in binary mode, so no byte is skipped or translated. A file that cannot be
// opened gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Other programs' ports beside the sim: a silent pair, and a pair that echoes back every
// message it gets (a MIDI loop), which must not be taken for a box.
class CardSafetyOnJack : public CliOnSim {
protected:
    void SetUp() override {
        CliOnSim::SetUp();
        // A skip inside the base SetUp() only returns from that function, so it has to be asked
        // for here before any port is opened.
        if (IsSkipped()) {
            return;
        }
        // The process number keeps the port names of test runs at the same time apart.
        const std::string tag = std::to_string(::getpid());
        silentIn = std::make_unique<midi::MidiInputPort>(midi::MidiApi::Jack, "it-silent" + tag);
        silentOut = std::make_unique<midi::MidiOutputPort>(midi::MidiApi::Jack, "it-silent" + tag);
        echoOut = std::make_unique<midi::MidiOutputPort>(midi::MidiApi::Jack, "it-echo" + tag);
        echoIn = std::make_unique<midi::MidiInputPort>(midi::MidiApi::Jack, "it-echo" + tag);
        ASSERT_TRUE(silentIn->openVirtual(
            "in", [](std::span<const std::uint8_t>) {}, midi::IgnoreTypes{}));
        ASSERT_TRUE(silentOut->openVirtual("out"));
        ASSERT_TRUE(echoOut->openVirtual("out"));
        // The callback keeps this plain pointer, so echoOut has to be open before echoIn can
        // receive and has to outlive it.
        midi::MidiOutputPort* echo = echoOut.get();
        ASSERT_TRUE(echoIn->openVirtual(
            "in", [echo](std::span<const std::uint8_t> m) { echo->sendAsIs(m); },
            midi::IgnoreTypes{}));
        card = dir.file("card.bin");
    }
    void TearDown() override {
        // The echo input goes first, since its callback sends through echoOut. This also runs
        // after a skipped SetUp(), where the pointers are null and reset() does nothing.
        echoIn.reset();
        echoOut.reset();
        silentIn.reset();
        silentOut.reset();
        CliOnSim::TearDown();
    }

    // Names no port, so the program has to find the box or do without one. The common options go
    // before the given arguments.
    RunResult bare(std::vector<std::string> args) {
        std::vector<std::string> argv = {kCliPath, "--midi-api", "jack", "--yes"};
        argv.insert(argv.end(), args.begin(), args.end());
        return run(argv);
    }

    std::unique_ptr<midi::MidiInputPort> silentIn;
    std::unique_ptr<midi::MidiOutputPort> silentOut;
    std::unique_ptr<midi::MidiOutputPort> echoOut;
    std::unique_ptr<midi::MidiInputPort> echoIn;
    std::string card;
};

TEST_F(CardSafetyOnJack, FindPairsTheSimsPortsAmongOthers) {
    startSim({"--card", card, "--card-size", "64", "--firmware", "3.2"});
    const RunResult r = bare({"find"});
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    std::istringstream lines(r.out);
    std::string line;
    int ours = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.find("it-echo"), std::string::npos) << line;
        EXPECT_EQ(line.find("it-silent"), std::string::npos) << line;
        if (line.rfind(simName, 0) == 0) {
            ++ours;
            const auto tab = line.find('\t');
            // Must stop the test when there is no tab: npos + 1 wraps to 0, and the comparison
            // below would then match the start of the line and pass.
            ASSERT_NE(tab, std::string::npos);
            EXPECT_EQ(line.compare(tab + 1, simName.size(), simName), 0) << line;
            EXPECT_NE(line.find("\t3.2\t64 Kbit"), std::string::npos) << line;
        }
    }
    // Lines for other devices on the machine are let through; the sim itself must be listed once,
    // as one pair.
    EXPECT_EQ(ours, 1) << r.out;
}

TEST_F(CardSafetyOnJack, FindBoxStatusAndNoneAnswering) {
    // No sim runs yet, so the echo pair returning the program's own messages is the nearest thing
    // to an answer, and the search must still fail.
    const RunResult none = bare({"find"});
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_NE(none.err.find("No Trimbelo answered on any MIDI port."), std::string::npos)
        << none.err;
    EXPECT_NE(none.err.find("it-echo"), std::string::npos) << none.err;

    startSim({"--card", card, "--firmware", "2.7"});
    const RunResult r = bare({"--find-box", "status"});
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("Firmware version : 2.7\n", 0), 0u) << r.out;
}

TEST_F(CardSafetyOnJack, BackupAndRestoreRoundTrip) {
    startSim({"--card", card, "--card-size", "16"});
    const std::string sample = sampleFile();
    ASSERT_EQ(cli({"write-card", sample}).exitStatus, 0);
    const std::string first = dir.file("first.tcb");
    const RunResult backedUp = cli({"backup-card", first});
    ASSERT_EQ(backedUp.exitStatus, 0) << backedUp.err;
    EXPECT_EQ(cli({"backup-card", first}).exitStatus, 1); // exists, no --force
    // Without this the card would still hold the sample, and a restore that wrote nothing would go
    // unnoticed.
    ASSERT_EQ(cli({"erase"}).exitStatus, 0);
    const RunResult restored = cli({"restore-card", first});
    ASSERT_EQ(restored.exitStatus, 0) << restored.err;
    EXPECT_NE(restored.out.find("successfully restored"), std::string::npos) << restored.out;
    const std::string second = dir.file("second.tcb");
    ASSERT_EQ(cli({"backup-card", second}).exitStatus, 0);
    EXPECT_EQ(fileBytes(first), fileBytes(second));
    // 16 Kbit is 16 * 1024 / 8 = 2048 bytes of card, and the file is 18 bytes longer. The size
    // check also rules out two unreadable files comparing equal as empty strings.
    EXPECT_EQ(fileBytes(first).size(), 14u + 2048u + 4u);
}

TEST_F(CardSafetyOnJack, VerifyCatchesAFaultyCardAndNoVerifyTrustsIt) {
    startSim({"--card", card, "--wrong-byte-at", "100"});
    const std::string sample = sampleFile();
    const RunResult verified = cli({"write-card", sample});
    EXPECT_EQ(verified.exitStatus, 1);
    EXPECT_NE(verified.err.find("does not hold what was written (first difference at address "
                                "100, 0x0064)"),
              std::string::npos)
        << verified.err;
    const RunResult trusted = cli({"write-card", "--no-verify", sample});
    EXPECT_EQ(trusted.exitStatus, 0) << trusted.err;
}

} // namespace
} // namespace trimbelo::integration
