#include "CliOnSim.h"
#include "Renumbering.h"

#include <sstream>

namespace trimbelo::integration {
namespace {

// blent-cli given the full port names a box had before its MIDI system numbered its
// client anew (PipeWire names a second client "NAME-<node id>", a new id at every start).
class CliRenumberedBox : public CliOnSim {
protected:
    // The sim's input and output as `ports` lists them.
    std::pair<std::string, std::string> listedNames() {
        const RunResult r = run({kCliPath, "--midi-api", "jack", "ports"});
        EXPECT_EQ(r.exitStatus, 0) << r.err;
        std::pair<std::string, std::string> names;
        std::string* section = nullptr;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) {
            if (line == "Inputs:" || line == "Outputs:") {
                section = line == "Inputs:" ? &names.first : &names.second;
            } else if (const auto tab = line.find('\t'); section != nullptr &&
                                                         tab != std::string::npos &&
                                                         line.find(simName, tab) == tab + 1) {
                *section = line.substr(tab + 1);
            }
        }
        return names;
    }
};

TEST_F(CliRenumberedBox, IsFoundAgainByTheNamesItHadBefore) {
    const std::string card = dir.file("card.bin");
    startSim({"--card", card});
    const auto before = listedNames();
    ASSERT_FALSE(before.first.empty() || before.second.empty()) << before.first << before.second;
    ASSERT_EQ(sim->stop(), 0);
    const auto renumbered = takeSimsNumber(simName);
    ASSERT_TRUE(renumbered);
    startSim({"--card", card});
    const auto after = listedNames();
    ASSERT_NE(after.second, before.second); // the output's client has another number

    const RunResult r = run(
        {kCliPath, "--midi-api", "jack", "--in", before.first, "--out", before.second, "status"});
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_NE(r.out.find("Card state : ready"), std::string::npos) << r.out;
}

} // namespace
} // namespace trimbelo::integration
