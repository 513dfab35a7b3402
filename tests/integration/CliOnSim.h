#pragma once

#include "RecordingPrompter.h"
#include "SampleConfiguration.h"
#include "SimFixture.h"

#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace trimbelo::integration {

#if defined(TRIMBELO_BLENT_CLI_PATH)
inline const std::string kCliPath = TRIMBELO_BLENT_CLI_PATH;
#else
inline const std::string kCliPath;
#endif

// blent-cli driving the test's trimbelo-sim over JACK, as a user with a box on a MIDI
// interface would, with settings and data folders of the test's own. Skipped where
// blent-cli is not built.
class CliOnSim : public SimOnJack {
protected:
    void SetUp() override {
        SimOnJack::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (kCliPath.empty() || !std::filesystem::exists(kCliPath)) {
            GTEST_SKIP() << "blent-cli is not built";
        }
        ::setenv("XDG_CONFIG_HOME", dir.file("config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", dir.file("data").c_str(), 1);
    }

    // blent-cli with the sim as input and output (and --yes unless told otherwise), then
    // args.
    RunResult cli(std::vector<std::string> args, bool yes = true) {
        std::vector<std::string> argv = {kCliPath, "--midi-api", "jack", "--in",
                                         simName,  "--out",      simName};
        if (yes) {
            argv.push_back("--yes");
        }
        argv.insert(argv.end(), args.begin(), args.end());
        return run(argv);
    }

    // Writes a configuration with records, a user sequence and a program map to a file.
    std::string sampleFile() {
        ConfigurationDocument doc = testing::sampleConfiguration();
        testing::RecordingPrompter prompter;
        const std::string path = dir.file("sample.VRZ");
        EXPECT_EQ(saveConfigurationAs(doc, path, prompter), Result::Success);
        return path;
    }

    TempDir dir;
};

} // namespace trimbelo::integration
