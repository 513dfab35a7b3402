#include "SimFixture.h"

#include "common/Texts.h"
#include "device/CardLock.h"

#include <filesystem>

namespace trimbelo::integration {
namespace {

#if defined(TRIMBELO_BLENT_CLI_PATH)
const std::string kCli = TRIMBELO_BLENT_CLI_PATH;
#else
const std::string kCli;
#endif

const std::string kBusy = std::string(texts::kBoxBusy) + "\n";

// One program at a time on a box: the lock of a box's port name, and of a card file, held
// by another program (here the test, or a trimbelo-sim serving the file).
class OneWriterOnJack : public SimOnJack {
protected:
    void SetUp() override {
        SimOnJack::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (kCli.empty() || !std::filesystem::exists(kCli)) {
            GTEST_SKIP() << "blent-cli is not built";
        }
        ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    }

    RunResult cliOnSim(const std::string& command) {
        return run({kCli, "--midi-api", "jack", "--in", simName, "--out", simName, command});
    }

    // The sim's port that blent-cli sends to, as the device list names it.
    std::string simInputPort() {
        midi::MidiOutputPort probe(midi::MidiApi::Jack, "it-lock-probe");
        for (const std::string& name : probe.portNames()) {
            if (name.rfind(simName, 0) == 0) {
                return name;
            }
        }
        return {};
    }

    TempDir dir;
};

TEST_F(OneWriterOnJack, ABoxHeldByAnotherProgramIsBusyAndGetsNoRequest) {
    ASSERT_NO_FATAL_FAILURE(startSim({"--verbose"}));
    const std::string port = simInputPort();
    ASSERT_FALSE(port.empty());
    {
        const CardLock held = CardLock::tryTake(portLockKey(port));
        ASSERT_EQ(held.state(), CardLock::State::Held);
        for (const char* command : {"status", "erase"}) {
            const RunResult r = cliOnSim(command);
            EXPECT_EQ(r.exitStatus, 1) << command;
            EXPECT_EQ(r.out, "") << command;
            EXPECT_EQ(r.err, kBusy) << command;
        }
        EXPECT_EQ(sim->output().find("request"), std::string::npos) << sim->output();
    }
    const RunResult r = cliOnSim("status");
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(sim->output().find("request"), std::string::npos);
}

TEST_F(OneWriterOnJack, ACardFileServedByASimTakesNoSecondProgram) {
    const std::string card = dir.file("card.bin");
    ASSERT_NO_FATAL_FAILURE(startSim({"--card", card}));
    const RunResult second =
        run({kSimPath, "--midi-api", "jack", "--name", simName + "b", "--card", card});
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_NE(second.err.find("the card file " + card + " is in use by another program"),
              std::string::npos)
        << second.err;
    const RunResult cli = run({kCli, "--virtual-box", card, "status"});
    EXPECT_EQ(cli.exitStatus, 1);
    EXPECT_EQ(cli.err, kBusy);

    // Once the sim has gone, the file is free, until a program holds it again.
    ASSERT_EQ(sim->stop(), 0);
    sim.reset();
    EXPECT_EQ(run({kCli, "--virtual-box", card, "status"}).exitStatus, 0);
    const CardLock held = CardLock::tryTake(cardFileLockKey(card));
    ASSERT_EQ(held.state(), CardLock::State::Held);
    const RunResult again = run({kCli, "--virtual-box", card, "status"});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_EQ(again.err, kBusy);
}

} // namespace
} // namespace trimbelo::integration
