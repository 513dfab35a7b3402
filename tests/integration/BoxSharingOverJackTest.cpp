// Who may talk to a box over JACK: one writer per box for the whole user whatever its
// session's environment, two boxes of one name on two servers apart, and a second sender
// that no lock can see caught by the replies.
#include "CliOnSim.h"
#include "OtherProgram.h"
#include "OwnJackServer.h"

#include "MidiApi.h"

#include "common/Format.h"
#include "common/Texts.h"
#include "device/CardBackup.h"
#include "device/Protocol.h"
#include "document/ConfigurationDocument.h"
#include "document/ConfigurationFile.h"

#include <array>
#include <filesystem>
#include <future>
#include <grp.h>
#include <iostream>
#include <unistd.h>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;

const std::string kBusy = std::string(texts::kBoxBusy) + "\n";

class BoxSharingOverJack : public CliOnSim {
protected:
    // blent-cli on the box of this name, with these variables of its environment set.
    RunResult cliIn(const std::vector<std::string>& environment, const std::string& box,
                    std::vector<std::string> args) {
        std::vector<std::string> argv = {"/usr/bin/env"};
        argv.insert(argv.end(), environment.begin(), environment.end());
        argv.insert(argv.end(),
                    {kCliPath, "--midi-api", "jack", "--in", box, "--out", box, "--yes"});
        argv.insert(argv.end(), args.begin(), args.end());
        return run(argv);
    }

    // A second configuration, whose card image differs from the sample's in every block
    // that the sample's uses.
    std::string otherFile() {
        ConfigurationDocument doc;
        newConfiguration(doc);
        doc.title.assign("The other writer's");
        testing::RecordingPrompter prompter;
        const std::string path = dir.file("other.VRZ");
        EXPECT_EQ(saveConfigurationAs(doc, path, prompter), Result::Success);
        return path;
    }

    // A sim of this name on the current JACK server, on card, until the object goes.
    std::unique_ptr<Process> startSimNamed(const std::string& name, const std::string& card) {
        auto process = std::make_unique<Process>(
            std::vector<std::string>{kSimPath, "--midi-api", "jack", "--name", name, "--card", card,
                                     "--card-size", "16", "--wire-model"});
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline &&
               process->output().find("ready") == std::string::npos && process->running()) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_NE(process->output().find("ready"), std::string::npos) << process->output();
        return process;
    }
};

// Two sessions of one user (a desktop and an ssh login, say) have runtime folders of
// their own; the lock is seen all the same: one writes, the other is told the box is busy.
// On PipeWire, which ignores JACK_DEFAULT_SERVER, one of them names another JACK server
// too: both still reach the one graph, and so take the one lock.
TEST_F(BoxSharingOverJack, TwoWritersInSessionsOfTheirOwnNeverBothSucceed) {
    const std::string card = dir.file("card.bin");
    // At 31250 baud a 16 Kbit write with its read-back takes seconds: the two overlap.
    ASSERT_NO_FATAL_FAILURE(startSim({"--card", card, "--card-size", "16", "--wire-model"}));
    const std::array<std::string, 2> files = {sampleFile(), otherFile()};
    std::filesystem::create_directories(dir.file("run-a"));
    std::filesystem::create_directories(dir.file("run-b"));
    for (const bool verify : {true, false, true, false}) {
        std::array<std::future<RunResult>, 2> writers;
        for (std::size_t i = 0; i < 2; ++i) {
            std::vector<std::string> args = {"write-card", files[i]};
            if (!verify) {
                args.emplace_back("--no-verify");
            }
            std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" +
                                                    dir.file(i == 0 ? "run-a" : "run-b")};
            if (i == 1 && midi::jackIsPipeWire()) {
                environment.push_back("JACK_DEFAULT_SERVER=another-server");
            }
            writers[i] = std::async(std::launch::async, [this, environment, args] {
                return cliIn(environment, simName, args);
            });
        }
        const RunResult a = writers[0].get();
        const RunResult b = writers[1].get();
        SCOPED_TRACE(verify ? "with verify" : "without verify");
        ASSERT_FALSE(a.exitStatus == 0 && b.exitStatus == 0) << "both reported success\n"
                                                             << a.out << a.err << b.out << b.err;
        const RunResult& loser = a.exitStatus == 0 ? b : a;
        EXPECT_EQ(a.exitStatus + b.exitStatus, 1) << a.err << b.err;
        EXPECT_EQ(loser.err, kBusy);
    }
}

// Two boxes of one name, each on a JACK server of its own, are two boxes: both are written
// at once.
TEST_F(BoxSharingOverJack, TwoBoxesOfOneNameOnTwoServersAreWrittenAtOnce) {
    TRIMBELO_REQUIRE_OWN_JACK_SERVER();
    const std::string testServer = std::getenv("JACK_DEFAULT_SERVER");
    const std::string cardA = dir.file("a.bin");
    const std::string cardB = dir.file("b.bin");
    const auto simA = startSimNamed(simName, cardA);
    OwnJackServer own; // the second server: this process's default from here on
    ASSERT_TRUE(own.start()) << own.output();
    const std::string ownServer = std::getenv("JACK_DEFAULT_SERVER");
    const auto simB = startSimNamed(simName, cardB);
    const std::array<std::string, 2> files = {sampleFile(), otherFile()};
    auto writeA = std::async(std::launch::async, [&] {
        return cliIn({"JACK_DEFAULT_SERVER=" + testServer}, simName, {"write-card", files[0]});
    });
    auto writeB = std::async(std::launch::async, [&] {
        return cliIn({"JACK_DEFAULT_SERVER=" + ownServer}, simName, {"write-card", files[1]});
    });
    const RunResult a = writeA.get();
    const RunResult b = writeB.get();
    EXPECT_EQ(a.exitStatus, 0) << a.err;
    EXPECT_EQ(b.exitStatus, 0) << b.err;
    EXPECT_EQ(simB->stop(), 0) << simB->output();
    EXPECT_EQ(simA->stop(), 0) << simA->output();
    EXPECT_NE(readFile(cardA), readFile(cardB)); // each holds its own configuration
}

// Two users write one box at once, each with a lock of its own (a JACK server that admits
// both: another user's programs, or a MIDI network, meet the box all the same). Their
// write replies are all alike, and in step each of the other's looks like a repeat of
// one's own; a careful write therefore trusts only a read-back of the card, which holds
// one writer's blocks: never do both report success.
TEST_F(BoxSharingOverJack, TwoUsersWritingOneBoxNeverBothSucceed) {
    const group* shared = ::getgrnam("nogroup");
    if (::geteuid() != 0 || shared == nullptr || ::access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs root, setpriv and the group nogroup to run a second user";
    }
    const std::string group = "nogroup";
    ::setenv("JACK_PROMISCUOUS_SERVER", group.c_str(), 1); // the server and our clients
    TRIMBELO_REQUIRE_OWN_JACK_SERVER();
    OwnJackServer own;
    const bool started = own.start();
    if (!started) {
        ::unsetenv("JACK_PROMISCUOUS_SERVER");
        if (own.output().find("Too many servers") != std::string::npos) {
            GTEST_SKIP() << "jackd allows no further server on this machine now";
        }
        FAIL() << own.output();
    }
    const std::string server = std::getenv("JACK_DEFAULT_SERVER");
    ASSERT_NO_FATAL_FAILURE(startSim({"--card", dir.file("card.bin"), "--card-size", "4"}));
    // What the other user may read and write.
    const std::string theirs = dir.file("theirs");
    std::filesystem::create_directories(theirs);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    std::filesystem::permissions(theirs, std::filesystem::perms::all);
    const std::string mine = sampleFile();
    const std::string other = otherFile();
    std::filesystem::permissions(other, std::filesystem::perms::owner_read |
                                            std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    const std::string nobody = std::to_string(65534);
    std::vector<std::string> asNobody = {"/usr/bin/setpriv",
                                         "--reuid=" + nobody,
                                         "--regid=" + std::to_string(shared->gr_gid),
                                         "--clear-groups",
                                         "/usr/bin/env",
                                         "-i",
                                         "HOME=" + theirs,
                                         "XDG_CONFIG_HOME=" + theirs,
                                         "XDG_DATA_HOME=" + theirs,
                                         "JACK_PROMISCUOUS_SERVER=" + group,
                                         "JACK_DEFAULT_SERVER=" + server};
    // Under ThreadSanitizer its suppressions (libjack's ring buffers) hold for them too.
    if (const char* tsan = std::getenv("TSAN_OPTIONS")) {
        asNobody.push_back(std::string("TSAN_OPTIONS=") + tsan);
    }
    int bothFailed = 0;
    for (const bool verify : {true, false, false}) {
        SCOPED_TRACE(verify ? "with verify" : "without verify");
        std::vector<std::string> tail = {"--midi-api", "jack",  "--in",  simName,
                                         "--out",      simName, "--yes", "write-card"};
        std::vector<std::string> argvA = {kCliPath};
        argvA.insert(argvA.end(), tail.begin(), tail.end());
        argvA.push_back(mine);
        std::vector<std::string> argvB = asNobody;
        argvB.push_back(kCliPath);
        argvB.insert(argvB.end(), tail.begin(), tail.end());
        argvB.push_back(other);
        if (!verify) {
            argvA.emplace_back("--no-verify");
            argvB.emplace_back("--no-verify");
        }
        auto writeA = std::async(std::launch::async, [&] { return run(argvA); });
        auto writeB = std::async(std::launch::async, [&] { return run(argvB); });
        const RunResult a = writeA.get();
        const RunResult b = writeB.get();
        EXPECT_FALSE(a.exitStatus == 0 && b.exitStatus == 0) << "both reported success\n"
                                                             << a.out << a.err << b.out << b.err;
        for (const RunResult* r : {&a, &b}) {
            if (r->exitStatus != 0) {
                EXPECT_EQ(r->exitStatus, 1) << r->err;
                EXPECT_EQ(r->out.find("successfully"), std::string::npos) << r->out;
            }
        }
        bothFailed += a.exitStatus != 0 && b.exitStatus != 0 ? 1 : 0;
    }
    std::cout << "[ outcome  ] rounds where both writers failed: " << bothFailed << " of 3\n";
    EXPECT_EQ(sim->stop(), 0) << sim->output();
    sim.reset();
    ::unsetenv("JACK_PROMISCUOUS_SERVER");
}

// A program that the lock cannot see (another user's, or across a MIDI network) asks the
// box while a write runs: its replies reach us too, and the write must not say it is done.
// Write replies are all alike, so a second writer shows only in their number.
TEST_F(BoxSharingOverJack, ASecondSenderTheLockCannotSeeFailsTheWrite) {
    const std::array<std::uint8_t, 16> otherData = {0x55, 0xAA, 0x55, 0xAA};
    struct Case {
        const char* name;
        Bytes request;
        bool verify;
    };
    const Case cases[] = {
        {"status requests", encodeStatusRequest(), true},
        {"status requests, no verify", encodeStatusRequest(), false},
        {"writes of other data", encodeWriteMemory(16, otherData), true},
        {"writes of other data, no verify", encodeWriteMemory(16, otherData), false},
    };
    const std::string sample = sampleFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(startSim({"--card", dir.file("card.bin"), "--card-size", "4"}));
        RunResult r;
        {
            OtherProgram other(simName, c.request, 10ms);
            ASSERT_TRUE(other.connected());
            std::vector<std::string> args = {"write-card", sample};
            if (!c.verify) {
                args.emplace_back("--no-verify");
            }
            r = cli(args);
            EXPECT_GT(other.sent(), 0);
        }
        EXPECT_EQ(r.exitStatus, 1) << r.out << r.err;
        EXPECT_EQ(r.out.find("successfully"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find("Trimbelo"), std::string::npos) << r.err;
        EXPECT_EQ(sim->stop(), 0) << sim->output();
        sim.reset();
    }
}

// The protocol has no check sum: a reply with one data nibble changed passes every check.
// A backup and a careful read read twice and see it.
TEST_F(BoxSharingOverJack, BackupsAndCarefulReadsSeeACorruptedReply) {
    const std::string card = dir.file("card.bin");
    ASSERT_NO_FATAL_FAILURE(startSim({"--card", card, "--card-size", "4"}));
    ASSERT_EQ(cli({"write-card", sampleFile()}).exitStatus, 0);
    const std::string clean = dir.file("clean.VRZ");
    ASSERT_EQ(cli({"read-card", clean}).exitStatus, 0);
    ASSERT_EQ(sim->stop(), 0);
    sim.reset();
    const std::string cardBytes = readFile(card);

    struct Case {
        const char* name;
        std::vector<std::string> faults;
        std::vector<std::string> command; // then the output file
        std::string failure;              // "" when the result must be exact
    };
    const std::string differs = formatText(texts::kReadsDifferOnBackup, 0, 0);
    const std::string readDiffers = formatText(texts::kReadsDifferOnRead, 16, 16);
    const Case cases[] = {
        {"backup, a nibble of every 7th read", {"--corrupt-reply-every", "7"}, {"backup-card"}, ""},
        {"backup, a nibble of every read",
         {"--corrupt-reply-every", "1"},
         {"backup-card"},
         differs},
        {"careful read, a nibble of every 7th read",
         {"--corrupt-reply-every", "7"},
         {"read-card", "--careful"},
         ""},
        {"careful read, a nibble of every read",
         {"--corrupt-reply-every", "1"},
         {"read-card", "--careful"},
         readDiffers},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = {"--card", card};
        options.insert(options.end(), c.faults.begin(), c.faults.end());
        ASSERT_NO_FATAL_FAILURE(startSim(options));
        const bool backup = c.command.front() == "backup-card";
        const std::string out = dir.file("out" + std::to_string(++n) + (backup ? ".tcb" : ".VRZ"));
        std::vector<std::string> args = c.command;
        args.insert(args.begin() + 1, out);
        const RunResult r = cli(args);
        EXPECT_EQ(sim->stop(), 0) << sim->output();
        sim.reset();
        if (c.failure.empty()) {
            ASSERT_EQ(r.exitStatus, 0) << r.err;
            if (backup) {
                const std::string file = readFile(out);
                const DecodedCardBackup decoded = decodeCardBackup(Bytes(file.begin(), file.end()));
                EXPECT_EQ(std::string(decoded.card.begin(), decoded.card.end()), cardBytes);
            } else {
                EXPECT_EQ(readFile(out), readFile(clean));
            }
        } else {
            EXPECT_EQ(r.exitStatus, 1);
            EXPECT_EQ(r.err.find(c.failure), 0u) << r.err;
            EXPECT_FALSE(std::filesystem::exists(out));
        }
    }
}

} // namespace
} // namespace trimbelo::integration
