#include "CliOnSim.h"

#include "MidiApi.h"
#include "common/Texts.h"
#include "device/CardLock.h"

#include <filesystem>

namespace trimbelo::integration {
namespace {

const std::string kBusy = std::string(texts::kBoxBusy) + "\n";

// One program at a time on a box: the lock of a box's port name, and of a card file, held
// by another program (here the test, or a trimbelo-sim serving the file).
class OneWriterOnJack : public CliOnSim {
protected:
    RunResult cliOnSim(const std::string& command) { return cli({command}, false); }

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
};

TEST_F(OneWriterOnJack, ABoxHeldByAnotherProgramIsBusyAndGetsNoRequest) {
    ASSERT_NO_FATAL_FAILURE(startSim({"--verbose"}));
    const std::string port = simInputPort();
    ASSERT_FALSE(port.empty());
    {
        const CardLock held =
            CardLock::tryTake(portLockKey("jack", midi::midiServerName(midi::MidiApi::Jack), port));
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
    const RunResult cli = run({kCliPath, "--virtual-box", card, "status"});
    EXPECT_EQ(cli.exitStatus, 1);
    EXPECT_EQ(cli.err, kBusy);

    // Once the sim has gone, the file is free, until a program holds it again.
    ASSERT_EQ(sim->stop(), 0);
    sim.reset();
    EXPECT_EQ(run({kCliPath, "--virtual-box", card, "status"}).exitStatus, 0);
    const CardLock held = CardLock::tryTake(cardFileLockKey(card));
    ASSERT_EQ(held.state(), CardLock::State::Held);
    const RunResult again = run({kCliPath, "--virtual-box", card, "status"});
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_EQ(again.err, kBusy);
}

} // namespace
} // namespace trimbelo::integration
