/*
 * Searches a set of fake MIDI ports for boxes and checks which input and output pairs come back,
 * how often a port is asked and how much clock time passes. A request goes from the finder to
 * FakeFinderPorts::send, which hands it to the VirtualBox registered for that output. The reply
 * returns through that box's callback to the receiver given to listen, tagged with the input's
 * index. Boxes and their faults are set up before find is called.
 */
#include "device/BoxFinder.h"

#include "FakeClock.h"
#include "device/VirtualBox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace trimbelo {
namespace {

using namespace std::chrono_literals;

// MIDI ports with virtual boxes behind some of them: a box answers on its input what
// its output sends it; every other port is silent.
class FakeFinderPorts : public FinderPorts {
public:
    FakeFinderPorts(FakeClock& clock, std::vector<std::string> ins, std::vector<std::string> outs)
        : clock_(clock), ins_(std::move(ins)), outs_(std::move(outs)) {}

    VirtualBox& addBox(std::size_t output, std::size_t input) {
        auto box = std::make_unique<VirtualBox>(clock_);
        box->setReceiveCallback([this, input](std::span<const std::uint8_t> m) {
            // The receiver runs with the lock held, so once stopListening has returned no reply is
            // still inside it. The mutex is not recursive, so a receiver must not call listen or
            // stopListening itself.
            std::lock_guard g(mutex_);
            if (receiver_) {
                receiver_(input, m);
            }
        });
        // Taken before the move: the pointer changes hands, but the box stays at its address.
        VirtualBox& added = *box;
        boxes_[output] = std::move(box);
        return added;
    }

    std::vector<std::string> inputs() override { return ins_; }
    std::vector<std::string> outputs() override { return outs_; }
    void listen(Receiver receiver) override {
        std::lock_guard g(mutex_);
        receiver_ = std::move(receiver);
    }
    void stopListening() override {
        std::lock_guard g(mutex_);
        receiver_ = {};
    }
    Result send(std::size_t output, std::span<const std::uint8_t> message) override {
        // Counted before the lookup, so silent ports are counted too. A port without a box reports
        // Success, as a real port would that takes the message and gets no answer.
        ++sends[output];
        const auto it = boxes_.find(output);
        return it == boxes_.end() ? Result::Success : it->second->send(message);
    }

    std::map<std::size_t, int> sends;

private:
    FakeClock& clock_;
    std::vector<std::string> ins_;
    std::vector<std::string> outs_;
    std::mutex mutex_;
    Receiver receiver_;
    // Declared last and so destroyed first: a box that calls back while it goes away still finds
    // mutex_ and receiver_ alive.
    std::map<std::size_t, std::unique_ptr<VirtualBox>> boxes_;
};

class BoxFinderTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeFinderPorts ports{clock,
                          {"Synth:in", "Box A:in", "Box B:in"},
                          {"Synth:out", "Box A:out", "Keyboard:out", "Box B:out"}};
    BoxFinder finder{ports, clock};
};

TEST_F(BoxFinderTest, NoBoxAsksEachPortThreeTimesAtMost450Ms) {
    const auto start = clock.now();
    const FindResult r = finder.find();
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(r.outputsTried, ports.outputs());
    // Reading a port that was not asked inserts 0, which then fails against 3.
    for (std::size_t o = 0; o < 4; ++o) {
        EXPECT_EQ(ports.sends[o], 3) << o;
    }
    EXPECT_LE(clock.now() - start, 4 * 450ms);
}

TEST_F(BoxFinderTest, OneBoxAmongOtherPortsIsPairedWithItsInput) {
    // Output 1 and input 1 are both Box A. For Box B the indexes differ, output 3 and input 2,
    // because Keyboard has an output but no input, so a pair cannot be made from equal indexes.
    ports.addBox(1, 1).setFirmware(3, 4);
    std::vector<std::string> asked;
    const FindResult r = finder.find([&](int n, int m, const std::string& name) {
        EXPECT_EQ(m, 4);
        EXPECT_EQ(n, static_cast<int>(asked.size()) + 1);
        asked.push_back(name);
    });
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].input, "Box A:in");
    EXPECT_EQ(r.boxes[0].output, "Box A:out");
    EXPECT_EQ(r.boxes[0].status.firmwareMajor, 3);
    EXPECT_EQ(r.boxes[0].status.firmwareMinor, 4);
    EXPECT_EQ(asked, ports.outputs());
    EXPECT_EQ(ports.sends[1], 2); // found at once, then asked again alone
}

TEST_F(BoxFinderTest, TwoBoxesAreBothFound) {
    ports.addBox(1, 1);
    ports.addBox(3, 2);
    const FindResult r = finder.find();
    ASSERT_EQ(r.boxes.size(), 2u);
    EXPECT_EQ(r.boxes[0].output, "Box A:out");
    EXPECT_EQ(r.boxes[1].input, "Box B:in");
    EXPECT_EQ(r.boxes[1].output, "Box B:out");
}

TEST_F(BoxFinderTest, ABoxThatAnswersWithinTheResendsIsFound) {
    VirtualBoxFaults late;
    late.lateEvery = 1;
    // Longer than an immediate answer but inside the 450 ms a port may take.
    late.lateDelay = 200ms;
    ports.addBox(1, 1).setFaults(late);
    const FindResult r = finder.find();
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].output, "Box A:out");
}

TEST_F(BoxFinderTest, AReplyTooLateIsNeverTakenForTheNextPort) {
    VirtualBoxFaults late;
    late.lateEvery = 1;
    late.lateDelay = 500ms; // after the port's three tries: it lands while the next is asked
    ports.addBox(1, 1).setFaults(late);
    const FindResult r = finder.find();
    EXPECT_TRUE(r.boxes.empty());
}

TEST_F(BoxFinderTest, AReplyWithAnotherIdentificationIsNoBox) {
    VirtualBoxFaults wrong;
    wrong.wrongIdEvery = 1;
    ports.addBox(1, 1).setFaults(wrong);
    ports.addBox(3, 2);
    const FindResult r = finder.find();
    // The wrong reply on output 1 does not end the search: the box on output 3 is still found.
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].output, "Box B:out");
}

} // namespace
} // namespace trimbelo
