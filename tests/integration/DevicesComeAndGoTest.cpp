#include "OwnJackServer.h"
#include "Renumbering.h"
#include "SimPorts.h"

#include "MidiOutputPort.h"
#include "MidiPortNames.h"
#include "PortWatcher.h"

#include "device/BoxConnection.h"
#include "device/Protocol.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <mutex>

namespace trimbelo::integration {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The ports as Blent has them, with the watcher's reports followed on the test's thread
// the way the main window follows them on its own.
class FollowedPorts : public SimThroughMidiPorts {
protected:
    // The callback holds a pointer to this fixture, so the returned ports must be destroyed before
    // it; a local variable in the test body does that.
    std::unique_ptr<midi::MidiPorts> watchedPortsToSim() {
        auto ports = portsToSim();
        ports->watchPorts([this] {
            const std::lock_guard lock(mutex);
            ++reports;
            wake.notify_all();
        });
        // The first report says that the watching has begun.
        std::unique_lock lock(mutex);
        // The lock is released while waiting, which lets the callback in to count the first
        // report.
        EXPECT_TRUE(wake.wait_for(lock, 10s, [&] { return reports > 0; }));
        // Counts the first report as taken up already, so that followUntil waits for something
        // newer.
        followed = reports;
        return ports;
    }

    // Follows every report until done says so or the deadline passes; whether it did.
    bool followUntil(midi::MidiPorts& ports, const std::function<bool()>& done,
                     Clock::duration within) {
        // One deadline for all rounds: a stream of reports that never satisfies done does not
        // extend the wait.
        const auto deadline = Clock::now() + within;
        while (!done()) {
            std::unique_lock lock(mutex);
            // Comparing counters loses no report that came before the wait, and several are taken
            // up in one go: with followed at 1 and reports at 4, a single pass follows and sets
            // followed to 4.
            if (!wake.wait_until(lock, deadline, [&] { return reports != followed; })) {
                return done();
            }
            // Set before followDevices runs: a report that arrives during the pass makes the
            // counters differ again and leads to another round.
            followed = reports;
            // Without this the callback would block on the mutex for as long as followDevices
            // takes.
            lock.unlock();
            for (const midi::RoleChange& c : ports.followDevices()) {
                changes.push_back(c);
            }
        }
        return true;
    }

    // Follows until both comms roles have seen the change.
    bool followUntilBoth(midi::MidiPorts& ports, midi::DeviceChange change) {
        return followUntil(
            ports,
            [&] {
                // The two roles may change in the same pass or in different ones, in either order,
                // since changes accumulates over the rounds.
                return changed(DeviceRole::Input, change) && changed(DeviceRole::Output, change);
            },
            10s);
    }

    // Looks at everything collected since changes was last cleared, so a test that waits for the
    // same kind of change twice must clear it in between.
    bool changed(DeviceRole role, midi::DeviceChange change) const {
        return std::any_of(changes.begin(), changes.end(), [&](const midi::RoleChange& c) {
            return c.role == role && c.change == change;
        });
    }

    static bool lists(const std::vector<midi::DeviceMenuEntry>& entries, const std::string& text) {
        return std::any_of(entries.begin(), entries.end(), [&](const midi::DeviceMenuEntry& e) {
            return e.text.find(text) != std::string::npos;
        });
    }

    std::mutex mutex;
    std::condition_variable wake;
    int reports = 0;
    int followed = 0; // the reports taken up by followDevices
    // Touched by the test's thread only, so it needs no lock, unlike reports.
    std::vector<midi::RoleChange> changes;
};

// Started again, the sim's output is another client number's: found by its port's name and
// its client's base name.
TEST_F(FollowedPorts, ASimStoppedAndStartedAgainIsShownMissingThenAnswersWithoutAChoice) {
    startSim();
    auto ports = watchedPortsToSim();
    const midi::ChosenNames names = ports->chosenNames();

    ASSERT_EQ(sim->stop(), 0);
    ASSERT_TRUE(followUntilBoth(*ports, midi::DeviceChange::Gone));
    EXPECT_EQ(ports->chosen().input, midi::kMissingDevice);
    EXPECT_EQ(ports->chosen().output, midi::kMissingDevice);
    EXPECT_FALSE(ports->inputOpen());
    const midi::DeviceMenus menus = ports->menus();
    ASSERT_FALSE(menus.input.empty());
    EXPECT_EQ(menus.input.back().text, names.input + " (missing)");
    EXPECT_TRUE(menus.input.back().checked);
    BoxConnection connection(*ports, clock);
    EXPECT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::SendDeviceNotOpen);

    changes.clear();
    const auto renumbered = takeSimsNumber(simName);
    ASSERT_TRUE(renumbered);
    startSim();
    ASSERT_TRUE(followUntilBoth(*ports, midi::DeviceChange::Back));
    EXPECT_NE(ports->chosenNames().output, names.output);
    EXPECT_TRUE(midi::sameClientPort(ports->chosenNames().output, names.output));
    for (const midi::RoleChange& c : changes) {
        EXPECT_TRUE(c.opened) << c.name;
    }
    EXPECT_EQ(ports->chosenNames().input, names.input);
    EXPECT_TRUE(ports->inputOpen() && ports->outputOpen());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
}

TEST_F(FollowedPorts, APortThatAppearsIsInTheMenusSoonAfter) {
    startSim();
    auto ports = watchedPortsToSim();
    // The process id keeps the names of test programs running side by side apart.
    const std::string late = "it-late" + std::to_string(::getpid());
    // An output of this program is a source that Blent can receive from, so it is looked for in
    // the input menu.
    midi::MidiOutputPort port(midi::MidiApi::Jack, late);
    ASSERT_TRUE(port.openVirtual("out"));
    EXPECT_TRUE(followUntil(
        *ports, [&] { return lists(ports->menus().input, late); }, 2s));
    port.close();
    EXPECT_TRUE(followUntil(
        *ports, [&] { return !lists(ports->menus().input, late); }, 2s));
    EXPECT_TRUE(changes.empty()); // the chosen devices stayed where they were
}

TEST_F(FollowedPorts, AnExchangeWithADeviceThatGoesFailsWithoutWaitingForEveryResend) {
    startSim({"--drop-every", "1"});
    auto ports = watchedPortsToSim();
    BoxConnection connection(*ports, clock);
    // Runs on its own thread because the sim has to be stopped while the exchange is under way.
    // The future is declared after connection and ports, so on an early return its destructor
    // waits for the exchange before they are destroyed.
    auto exchange = std::async(std::launch::async, [&] {
        return connection.exchange(encodeStatusRequest(), kExpectStatus);
    });
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(sim->stop(), 0);
    // get() comes before lastResends(), so the count is read only when the exchange has ended.
    // Nothing here calls followDevices: the exchange has to notice the loss by itself.
    EXPECT_EQ(exchange.get(), Result::SendDeviceNotOpen);
    EXPECT_LT(connection.lastResends(), 21);
}

TEST_F(FollowedPorts, ADeviceIsFoundAgainAfterTheJackServerWentAndCameBack) {
    TRIMBELO_REQUIRE_OWN_JACK_SERVER();
    OwnJackServer server; // declared first: it goes after the ports and the sim
    if (!server.start() && server.output().find("Too many servers") != std::string::npos) {
        GTEST_SKIP() << "jackd allows no further server on this machine now";
    }
    ASSERT_TRUE(midi::jackServerRunning()) << server.output();
    startSim();
    auto ports = watchedPortsToSim();

    server.stop();
    ASSERT_TRUE(followUntilBoth(*ports, midi::DeviceChange::Gone));
    // The sim's client went with the server; a new sim comes up on the new server.
    sim->stop();
    sim.reset();
    changes.clear();
    ASSERT_TRUE(server.start()) << server.output();
    startSim();
    ASSERT_TRUE(followUntilBoth(*ports, midi::DeviceChange::Back));
    BoxConnection connection(*ports, clock);
    EXPECT_EQ(connection.exchange(encodeStatusRequest(), kExpectStatus), Result::Success);
    EXPECT_EQ(sim->stop(), 0) << sim->output(); // while its server is there
    sim.reset();
}

TEST(PortWatcherOverJack, ReportsAPortThatComesAndGoes) {
    TRIMBELO_REQUIRE_JACK();
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<midi::PortSnapshot> seen;
    // The mutex, the condition and the list are declared before the watcher, so they are still
    // there for its callback until it is destroyed.
    auto watcher = midi::PortWatcher::create(midi::MidiApi::Jack, [&](const midi::PortSnapshot& s) {
        const std::lock_guard lock(mutex);
        seen.push_back(s);
        wake.notify_all();
    });
    ASSERT_NE(watcher, nullptr);
    const std::string name = "it-watched" + std::to_string(::getpid());
    const auto waitFor = [&](bool held) {
        std::unique_lock lock(mutex);
        // Only the newest snapshot counts, so the same check serves for the port's arrival and for
        // its departure.
        return wake.wait_for(
            lock, 5s, [&] { return !seen.empty() && seen.back().holds(name + ":in") == held; });
    };
    {
        std::unique_lock lock(mutex);
        // Waits for a first snapshot before the port is opened, so that its arrival has to be
        // reported as a change.
        ASSERT_TRUE(wake.wait_for(lock, 5s, [&] { return !seen.empty(); }));
    }
    {
        // The inner scope closes the port at its end, which is the departure awaited next.
        midi::MidiInputPort port(midi::MidiApi::Jack, name);
        ASSERT_TRUE(port.openVirtual("in", [](std::span<const std::uint8_t>) {}));
        EXPECT_TRUE(waitFor(true));
    }
    EXPECT_TRUE(waitFor(false));
    // Declared after the watcher and so released before the watcher is destroyed, which leaves its
    // callback free to finish.
    const std::lock_guard lock(mutex);
    EXPECT_TRUE(seen.back().systemPresent);
}

} // namespace
} // namespace trimbelo::integration
