#include "FakeTransport.h"

#include "FakeClock.h"
#include "device/BoxConnection.h"
#include "device/BoxRequests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace trimbelo {
namespace {

using namespace std::chrono_literals;
using testing::FakeTransport;

constexpr int kBlocks = 8;

std::array<std::uint8_t, kTransferBlockSize> blockData(std::uint16_t address) {
    std::array<std::uint8_t, kTransferBlockSize> data{};
    data.fill(static_cast<std::uint8_t>(address / kTransferBlockSize));
    return data;
}

// What the link does with the reply to send n (resends counted): deliver it now, later,
// twice, not at all, or with other messages. previous is the reply to the send before.
// On a staging line "now" is the next moment the exchange waits, as a reply over JACK
// comes a cycle after its request at the soonest.
struct Link {
    FakeClock& clock;
    FakeTransport& transport;
    void now(const Bytes& m) const {
        if (transport.stagingLine) {
            after(Clock::Duration{}, m);
        } else {
            transport.deliver(m);
        }
    }
    void after(Clock::Duration d, const Bytes& m) const {
        clock.schedule(clock.now() + d, [t = &transport, m] { t->deliver(m); });
    }
};
using Fault = std::function<void(const Link&, int n, const Bytes& reply, const Bytes& previous)>;

struct WatchCase {
    const char* name;
    ReplyWatch mode;
    Fault fault;
    bool clean;
    bool stagingLine = false; // set by the table
};

void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

const Fault kNone = [](const Link& l, int, const Bytes& r, const Bytes&) { l.now(r); };

Fault at(int which, Fault f) {
    return [which, f](const Link& l, int n, const Bytes& r, const Bytes& p) {
        if (n == which) {
            f(l, n, r, p);
        } else {
            l.now(r);
        }
    };
}

const Fault kTwice = [](const Link& l, int, const Bytes& r, const Bytes&) {
    l.now(r);
    l.now(r);
};
// The copy of the reply before comes first and is taken; the true reply follows.
const Fault kPreviousFirst = [](const Link& l, int, const Bytes& r, const Bytes& p) {
    l.now(p);
    l.now(r);
};
const Fault kLate300 = [](const Link& l, int, const Bytes& r, const Bytes&) { l.after(300ms, r); };
const Fault kLate3000 = [](const Link& l, int, const Bytes& r, const Bytes&) {
    l.after(3000ms, r);
};
// No reply to this send; a copy of the reply before comes after its resend.
const Fault kPreviousLate = [](const Link& l, int, const Bytes&, const Bytes& p) {
    l.after(300ms, p);
};
const Fault kCopyLater = [](const Link& l, int, const Bytes& r, const Bytes&) {
    l.now(r);
    l.after(100ms, r);
};
const Fault kOtherKindFirst = [](const Link& l, int, const Bytes& r, const Bytes&) {
    l.now(encodeStatusReply(0, 0x21, 0x01, 0x02));
    l.now(r);
};
const Fault kOtherSenderAfter = [](const Link& l, int, const Bytes& r, const Bytes&) {
    l.now(r);
    l.after(10ms, encodeStatusReply(0, 0x21, 0x01, 0x02));
};

class ReplyWatchTest : public ::testing::TestWithParam<WatchCase> {
protected:
    FakeClock clock;
    FakeTransport transport;
    BoxConnection box{transport, clock};
};

TEST_P(ReplyWatchTest, CleanOnlyWhenEveryReplyIsItsRequests) {
    const WatchCase& c = GetParam();
    transport.stagingLine = c.stagingLine;
    Bytes previous = encodeReadReply(kTransferBlockSize, blockData(0));
    const Link link{clock, transport};
    transport.onSend = [&](std::span<const std::uint8_t> message, int n) {
        const auto request = decodeRequest(message);
        ASSERT_TRUE(request.has_value());
        const Bytes reply = encodeReadReply(kTransferBlockSize, blockData(request->address));
        c.fault(link, n, reply, previous);
        previous = reply;
    };
    box.watchReplies(c.mode);
    bool exact = true;
    Result r = Result::Success;
    for (int b = 0; b < kBlocks && r == Result::Success; ++b) {
        const auto address = static_cast<std::uint16_t>(kTransferBlockSize * (b + 1));
        const Bytes next =
            b + 1 < kBlocks ? encodeReadMemory(static_cast<std::uint16_t>(address + 16)) : Bytes{};
        std::array<std::uint8_t, kTransferBlockSize> out{};
        r = readMemory(box, address, out, {next, kExpectRead}).result;
        exact = exact && out == blockData(address);
    }
    const bool clean = box.endWatch() && r == Result::Success;
    EXPECT_EQ(clean, c.clean) << "last result " << std::hex << code(r);
    if (c.mode == ReplyWatch::Careful) {
        EXPECT_EQ(transport.stagedSent, 0); // a careful request waits for its quiet time
    } else if (c.stagingLine && std::string(c.name) == "FastClean") {
        EXPECT_EQ(transport.stagedSent, kBlocks - 1);
    }
    if (clean) {
        EXPECT_TRUE(exact);
    } else {
        EXPECT_TRUE(r == Result::Success || r == Result::RepliesUnmatched) << std::hex << code(r);
    }
}

// Sends are counted from 0; the last block's first send is kBlocks - 1 when none was
// resent.
std::vector<WatchCase> watchCases(bool stagingLine) {
    std::vector<WatchCase> cases{
        {"FastClean", ReplyWatch::Fast, kNone, true},
        {"FastDuplicateOfTheFirstReply", ReplyWatch::Fast, at(0, kTwice), false},
        {"FastDuplicateOfTheLastReply", ReplyWatch::Fast, at(kBlocks - 1, kTwice), false},
        {"FastCopyTakenByTheNextRequest", ReplyWatch::Fast, at(3, kPreviousFirst), false},
        {"FastCopyTakenByTheLastRequest", ReplyWatch::Fast, at(kBlocks - 1, kPreviousFirst), false},
        {"FastLateReplyAfterAResend", ReplyWatch::Fast, at(2, kLate300), true},
        {"FastLateReplyNearTheLimit", ReplyWatch::Fast, at(2, kLate3000), true},
        {"FastStrayInTheWaitAfterAResend", ReplyWatch::Fast, at(2, kPreviousLate), false},
        {"FastExtraReplyAfterTheLastBlock", ReplyWatch::Fast, at(kBlocks - 1, kCopyLater), false},
        {"FastOtherKindWhileArmed", ReplyWatch::Fast, at(3, kOtherKindFirst), false},
        {"CarefulClean", ReplyWatch::Careful, kNone, true},
        {"CarefulEveryReplyTwice", ReplyWatch::Careful, kTwice, true},
        {"CarefulLateReplyAfterAResend", ReplyWatch::Careful, at(2, kLate300), true},
        {"CarefulLateReplyNearTheLimit", ReplyWatch::Careful, at(2, kLate3000), true},
        {"CarefulLateLastReply", ReplyWatch::Careful, at(kBlocks - 1, kLate300), true},
        {"CarefulCopyLaterThanARepeatMayCome", ReplyWatch::Careful, at(3, kPreviousFirst), false},
        {"CarefulOtherKindWhileArmed", ReplyWatch::Careful, at(3, kOtherKindFirst), false},
        {"CarefulOtherSenderBetweenRequests", ReplyWatch::Careful, at(3, kOtherSenderAfter),
         false}};
    for (WatchCase& c : cases) {
        c.stagingLine = stagingLine;
    }
    return cases;
}

const auto watchName = [](const auto& param) { return std::string(param.param.name); };

INSTANTIATE_TEST_SUITE_P(Streams, ReplyWatchTest, ::testing::ValuesIn(watchCases(false)),
                         watchName);
// The same streams where the next request goes out with the reply before it.
INSTANTIATE_TEST_SUITE_P(StagingStreams, ReplyWatchTest, ::testing::ValuesIn(watchCases(true)),
                         watchName);

// After a resend both runs wait out the late reply before the next request, and only as
// long as they must: once each send of the exchange has drawn its reply, a quiet repeat
// time is enough. Then a fast run goes on without waiting, a careful one waits again.
TEST(ReplyWatchTiming, NextRequestWaitsForTheLateReplyOnly) {
    // On a staging line too: no request goes out with a reply ahead of a resent one.
    for (const auto& [mode, staging] : {std::pair{ReplyWatch::Fast, false},
                                        {ReplyWatch::Careful, false},
                                        {ReplyWatch::Fast, true}}) {
        SCOPED_TRACE(staging ? "staging line" : "");
        FakeClock clock;
        FakeTransport transport;
        transport.stagingLine = staging;
        BoxConnection box{transport, clock};
        std::vector<Clock::TimePoint> sentAt;
        Clock::TimePoint lateAt{};
        transport.onSend = [&](std::span<const std::uint8_t> message, int n) {
            sentAt.push_back(clock.now());
            const Bytes reply =
                encodeReadReply(kTransferBlockSize, blockData(decodeRequest(message)->address));
            if (n == 0) {
                lateAt = clock.now() + 400ms;
                clock.schedule(lateAt, [&, reply] { transport.deliver(reply); });
            } else {
                clock.schedule(clock.now(), [&, reply] { transport.deliver(reply); });
            }
        };
        box.watchReplies(mode);
        std::array<std::uint8_t, kTransferBlockSize> out{};
        for (const std::uint16_t address : {16, 32, 48}) {
            const Bytes next =
                address < 48 ? encodeReadMemory(static_cast<std::uint16_t>(address + 16)) : Bytes{};
            ASSERT_EQ(readMemory(box, address, out, {next, kExpectRead}).result, Result::Success);
        }
        EXPECT_TRUE(box.endWatch());
        ASSERT_EQ(sentAt.size(), 4u);
        EXPECT_EQ(transport.stagedSent, staging ? 1 : 0); // the third block's
        EXPECT_EQ(sentAt[2] - lateAt, box.timing().repeatWithin);
        EXPECT_EQ(sentAt[3] - sentAt[2],
                  mode == ReplyWatch::Fast ? Clock::Duration{} : box.timing().repeatWithin);
    }
}

// A lost reply costs its resend and the whole late-reply limit: it might still come.
TEST(ReplyWatchTiming, LostReplyIsWaitedForUntilTheLimit) {
    FakeClock clock;
    FakeTransport transport;
    BoxConnection box{transport, clock};
    std::vector<Clock::TimePoint> sentAt;
    transport.onSend = [&](std::span<const std::uint8_t>, int n) {
        sentAt.push_back(clock.now());
        if (n != 0) {
            transport.deliver(encodeSelectReply());
        }
    };
    box.watchReplies(ReplyWatch::Fast);
    EXPECT_EQ(box.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::Success);
    EXPECT_EQ(box.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::Success);
    EXPECT_TRUE(box.endWatch());
    ASSERT_EQ(sentAt.size(), 3u);
    EXPECT_EQ(sentAt[2] - sentAt[1], box.timing().lateReplyLimit());
}

// Careful gives up waiting for quiet once every reply must have come: a second sender that
// never stops talking makes the run unmatched instead of holding it for ever.
TEST(ReplyWatchTiming, CarefulInputThatNeverFallsQuietIsUnmatched) {
    FakeClock clock;
    FakeTransport transport;
    BoxConnection box{transport, clock};
    const Bytes reply = encodeSelectReply();
    std::function<void()> chatter = [&] {
        transport.deliver(reply);
        clock.schedule(clock.now() + box.timing().repeatWithin / 2, chatter);
    };
    transport.onSend = [&](std::span<const std::uint8_t>, int n) {
        transport.deliver(reply);
        if (n == 0) {
            chatter();
        }
    };
    box.watchReplies(ReplyWatch::Careful);
    const auto start = clock.now();
    EXPECT_EQ(box.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::Success);
    EXPECT_EQ(box.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::RepliesUnmatched);
    EXPECT_LE(clock.now() - start, box.timing().lateReplyLimit() + box.timing().repeatWithin);
    EXPECT_FALSE(box.endWatch());
}

// The careful run starts only once everything the fast run may still draw is in. A program
// that meanwhile talks to the box (and might finish a whole transfer of its own in that
// time) shows as more messages than the fast run's last sends can draw.
TEST(ReplyWatchTiming, ASenderHeardWhileTheCarefulRunWaitsMakesItUnmatched) {
    for (const int extra : {2, 12}) {
        SCOPED_TRACE(extra);
        FakeClock clock;
        FakeTransport transport;
        BoxConnection box{transport, clock};
        const Bytes reply = encodeWriteReply(0);
        transport.onSend = [&](std::span<const std::uint8_t>, int n) {
            transport.deliver(reply);
            if (n == 0) {
                // The fast run sees one too many; then, while the careful run waits, more.
                transport.deliver(reply);
                for (int i = 1; i <= extra; ++i) {
                    clock.schedule(clock.now() + i * 100ms, [&] { transport.deliver(reply); });
                }
            }
        };
        const Bytes write = encodeWriteMemory(16, blockData(16));
        box.watchReplies(ReplyWatch::Fast);
        EXPECT_EQ(box.exchange(write, kExpectWrite), Result::Success);
        EXPECT_FALSE(box.endWatch());
        box.watchReplies(ReplyWatch::Careful);
        const Result again = box.exchange(write, kExpectWrite);
        const bool clean = box.endWatch() && again == Result::Success;
        EXPECT_EQ(clean, extra <= 2); // a late copy or two of our own reply are still ours
    }
}

} // namespace
} // namespace trimbelo
