/*
 * Checks how BoxConnection::exchange sends a request, waits for a matching reply and resends, and
 * then how the request functions behave on top of it. The first fixture puts a scripted
 * FakeTransport under the connection, so a reply arrives inside send() or when the fake clock
 * reaches its time; the second puts a VirtualBox there, whose misbehaviour is set through
 * VirtualBoxFaults. Both fixtures use the fake clock, so waits can be compared as exact durations.
 * The last two tests run on SteadyClock and check results and counts, not times.
 */
#include "FakeTransport.h"

#include "FakeClock.h"
#include "device/BoxConnection.h"
#include "device/BoxRequests.h"
#include "device/VirtualBox.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

using namespace std::chrono_literals;
using testing::FakeTransport;

class ExchangeTest : public ::testing::Test {
protected:
    FakeClock clock;
    FakeTransport transport;
    // Built from transport and clock, so both must stay declared above it; start likewise reads a
    // clock that already exists.
    BoxConnection box{transport, clock};
    Clock::TimePoint start = clock.now();

    Clock::Duration elapsed() const { return clock.now() - start; }
};

TEST_F(ExchangeTest, MatchingReplyEndsTheWait) {
    const Bytes reply = encodeWriteReply(0);
    // The reply arrives inside send(), before that call returns. A connection that began to listen
    // only after sending would miss it.
    transport.onSend = [&](auto, int) { transport.deliver(reply); };
    EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectWrite), Result::Success);
    EXPECT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(box.lastReply(), reply);
    EXPECT_EQ(box.lastResends(), 0);
    EXPECT_EQ(elapsed(), 0ms);
}

TEST_F(ExchangeTest, ReplyOfAnotherLengthOrCommandDoesNotEndTheWait) {
    Bytes longer = encodeWriteReply(0);
    // A write reply has 7 bytes with the command at index 4. The extra zero at index 5 makes it 8
    // bytes long and leaves the command as it was, so length alone must rule it out.
    longer.insert(longer.begin() + 5, 0);
    for (const Bytes& wrong : {encodeSelectReply(), longer, encodeReadReply(0x10, {})}) {
        // FakeTransport takes n from the size of sent, so clearing it makes n start from 0 again
        // in each round.
        transport.sent.clear();
        Clock::TimePoint firstSend{};
        transport.onSend = [&](auto, int n) {
            // The time is taken at the first send and not at the call: the round before ended in
            // resends, so this exchange may first wait for the line to settle.
            if (n == 0) {
                firstSend = clock.now();
            }
            transport.deliver(wrong);
        };
        EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectWrite), Result::Failed);
        EXPECT_EQ(transport.sent.size(), 22u);
        // The last send is waited for as long as the others: 22 sends of 150 ms each, 3300 ms in
        // all.
        EXPECT_EQ(clock.now() - firstSend, 22 * 150ms);
    }
}

TEST_F(ExchangeTest, GivesUpAfterOneSendAndTwentyOneResends) {
    const Bytes request = encodeReadMemory(0x20);
    EXPECT_EQ(box.exchange(request, kExpectRead), Result::Failed);
    ASSERT_EQ(transport.sent.size(), 22u);
    // A resend repeats the request byte for byte.
    for (const Bytes& s : transport.sent) {
        EXPECT_EQ(s, request);
    }
    EXPECT_EQ(elapsed(), 3300ms);
}

TEST_F(ExchangeTest, ASendThatCannotGoOutFailsAtOnceAndARefusedOneIsResent) {
    // The first three results end the exchange after one try and are passed on as they are. A
    // refused message is treated like an unanswered one: 22 sends, 3300 ms and Failed.
    const struct {
        Result sendResult;
        Result expected;
        std::size_t sends;
        Clock::Duration waited;
    } cases[] = {
        {Result::SendDeviceNotOpen, Result::SendDeviceNotOpen, 1, 0ms},
        {Result::SendNoData, Result::SendNoData, 1, 0ms},
        {Result::SendZeroLength, Result::SendZeroLength, 1, 0ms},
        {Result::SendMessageRefused, Result::Failed, 22, 22 * 150ms},
    };
    for (const auto& c : cases) {
        transport.sent.clear();
        transport.sendResult = c.sendResult;
        // The clock runs on through all cases, so elapsed() needs a new starting point for each.
        start = clock.now();
        EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectStatus), c.expected);
        // FakeTransport notes a message before it returns sendResult, so failed tries are counted
        // here too.
        EXPECT_EQ(transport.sent.size(), c.sends) << code(c.sendResult);
        EXPECT_EQ(elapsed(), c.waited) << code(c.sendResult);
    }
    // The output open again: the next request goes out and is answered.
    transport.sendResult = Result::Success;
    transport.sent.clear();
    transport.onSend = [&](auto, int) { transport.deliver(encodeWriteReply(0)); };
    EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectWrite), Result::Success);
    EXPECT_EQ(transport.sent.size(), 1u);
}

TEST_F(ExchangeTest, ReplyToTheFourthSendIsTaken) {
    transport.onSend = [&](auto, int n) {
        // n counts from 0, so 3 is the fourth send. Three waits of 150 ms have passed by then,
        // which gives the 450 ms below.
        if (n == 3) {
            transport.deliver(encodeSelectReply());
        }
    };
    EXPECT_EQ(box.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::Success);
    EXPECT_EQ(box.lastResends(), 3);
    EXPECT_EQ(elapsed(), 3 * 150ms);
}

TEST_F(ExchangeTest, ReplyThatCameBeforeTheRequestIsNotItsAnswer) {
    transport.deliver(encodeWriteReply(0)); // nobody waits for it
    EXPECT_EQ(box.discardedReplies(), 1);
    // The early message has the right command and length. Only its arrival before the send keeps
    // it from being the answer.
    EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectWrite), Result::Failed);
}

TEST_F(ExchangeTest, LateReplyAfterAResendIsNotTakenForTheNextRequest) {
    // The first write's answer is late: the resend draws the reply, and the answer to the
    // first send comes 100 ms after the exchange; the next write must get its own reply.
    const Bytes ok = encodeWriteReply(0);
    // Same command and length as ok, but another byte 5, so lastReply() can tell which of the two
    // was taken.
    const Bytes stale = encodeWriteReply(0x4A);
    Clock::TimePoint staleAt{};
    Clock::TimePoint secondSendAt{};
    transport.onSend = [&](auto, int n) {
        // n runs on over both exchanges: 0 and 1 belong to the first, 2 is the first send of the
        // second. Send 0 gets no answer, the resend follows at 150 ms, and the stale reply is due
        // at 250 ms.
        if (n == 1) {
            transport.deliver(ok);
            staleAt = clock.now() + 100ms;
            clock.schedule(staleAt, [&] { transport.deliver(stale); });
        }
        if (n == 2) {
            secondSendAt = clock.now();
            transport.deliver(ok);
        }
    };
    EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectWrite), Result::Success);
    EXPECT_EQ(box.lastResends(), 1);
    EXPECT_EQ(box.exchange(encodeStatusRequest(), kExpectWrite), Result::Success);
    EXPECT_EQ(box.lastReply(), ok);
    EXPECT_EQ(box.discardedReplies(), 1);
    // The settling time has to count from the stale reply, not from the end of the first exchange,
    // or a message just before the second send could still be followed by another.
    EXPECT_GE(secondSendAt - staleAt, box.timing().settleAfterResend);
}

TEST_F(ExchangeTest, NoWaitBeforeTheNextRequestWhenNoResendWasNeeded) {
    transport.onSend = [&](auto, int) { transport.deliver(encodeSelectReply()); };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(box.exchange(encodeSelectConfiguration(0), kExpectSelect), Result::Success);
    }
    // Settling is the price of a resend only; three exchanges answered at once must not move the
    // clock.
    EXPECT_EQ(elapsed(), 0ms);
}

// The requests on the virtual box, with its own thread and the fake clock.
class RequestTest : public ::testing::Test {
protected:
    FakeClock clock;
    VirtualBox vbox{clock, kCardSize16Kbit};
    // Declared last, so it is destroyed first, while the box and clock it was built from still
    // exist.
    BoxConnection box{vbox, clock};
};

TEST_F(RequestTest, StatusOfAFormattedCard) {
    vbox.setFirmware(2, 1);
    StatusRecord s;
    ASSERT_EQ(queryStatus(box, s), Result::Success);
    EXPECT_EQ(s.firmwareMajor, 2);
    EXPECT_EQ(s.firmwareMinor, 1);
    EXPECT_EQ(s.sizeCode, kSizeCode16Kbit);
    EXPECT_EQ(s.cardState, kCardStateReady);
    EXPECT_EQ(s.writeProtected, 0);
}

TEST_F(RequestTest, WriteThenReadBack) {
    std::array<std::uint8_t, 16> data{};
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The values fall from 0xF0 to 0xE1 and all differ, so a shifted or swapped byte would
        // show.
        data[i] = static_cast<std::uint8_t>(0xF0 - i);
    }
    // 0x7F0 is 2032, and 16 bytes from there end exactly at 2048, the size of a 16 Kbit card: the
    // last block that fits.
    ASSERT_EQ(writeMemory(box, 0x7F0, data).result, Result::Success);
    std::array<std::uint8_t, 16> back{};
    ASSERT_EQ(readMemory(box, 0x7F0, back).result, Result::Success);
    EXPECT_EQ(back, data);
}

TEST_F(RequestTest, PastTheEndOfTheCardIsADeviceError) {
    std::array<std::uint8_t, 16> out{};
    // 0x800 is 2048, the first address the card does not have. The write below starts on the last
    // valid byte, 0x7FF, and its second byte is already outside.
    const ReplyCheck read = readMemory(box, 0x800, out);
    EXPECT_EQ(read.result, Result::ReplyDeviceError);
    // Only the error bit is required; the other bits of the byte are left open.
    EXPECT_EQ(read.deviceErrorByte & kDeviceErrorBit, kDeviceErrorBit);
    const std::uint8_t two[2] = {1, 2};
    const ReplyCheck written = writeMemory(box, 0x7FF, two);
    EXPECT_EQ(written.result, Result::ReplyDeviceError);
    EXPECT_EQ(written.deviceErrorByte & kDeviceErrorBit, kDeviceErrorBit);
}

TEST_F(RequestTest, FaultsOfTheRepliesGiveTheirCodes) {
    std::array<std::uint8_t, 16> out{};
    StatusRecord s;

    VirtualBoxFaults f;
    f.wrongIdEvery = 1;
    vbox.setFaults(f);
    // A wrong identification still ends the wait, since that depends on command and length alone.
    // The result is therefore this code and not Failed after 22 sends.
    EXPECT_EQ(queryStatus(box, s), Result::ReplyWrongIdentification);

    // Starting from a fresh record switches the previous fault off, so each result comes from one
    // fault alone.
    f = {};
    f.wrongCountEvery = 1;
    vbox.setFaults(f);
    EXPECT_EQ(readMemory(box, 16, out).result, Result::ReplyWrongLength);

    f = {};
    f.cardStopsAtTransfer = 1;
    vbox.setFaults(f);
    const std::uint8_t one = 1;
    const ReplyCheck stopped = writeMemory(box, 16, {&one, 1});
    EXPECT_EQ(stopped.result, Result::ReplyDeviceError);
    EXPECT_EQ(stopped.deviceErrorByte, kErrorCardNotResponding);

    f = {};
    // With each request dropped the exchange runs through all its sends, 22 times 150 ms.
    f.dropEvery = 1;
    vbox.setFaults(f);
    const auto before = clock.now();
    EXPECT_EQ(selectConfiguration(box, 0), Result::Failed);
    EXPECT_EQ(clock.now() - before, 3300ms);
}

TEST_F(RequestTest, DroppedEverySecondRequestCostsOneResendEach) {
    VirtualBoxFaults f;
    // The box counts resends as well: request 1 is answered, request 2 is lost, and its resend is
    // request 3, answered again.
    f.dropEvery = 2;
    vbox.setFaults(f);
    StatusRecord s;
    EXPECT_EQ(queryStatus(box, s), Result::Success);
    EXPECT_EQ(box.lastResends(), 0);
    EXPECT_EQ(queryStatus(box, s), Result::Success);
    EXPECT_EQ(box.lastResends(), 1);
}

TEST_F(RequestTest, WireModelTakesEachMessageItsLengthAt31250Baud) {
    VirtualBoxFaults f;
    f.wireModel = true;
    vbox.setFaults(f);
    StatusRecord s;
    auto before = clock.now();
    ASSERT_EQ(queryStatus(box, s), Result::Success);
    EXPECT_EQ(clock.now() - before, wireTime(6) + wireTime(10));
    // 1920 microseconds for 6 bytes is 320 a byte, or ten bits at 31250 baud. The status exchange
    // above thus takes 16 bytes, 5120 microseconds; the write below takes 50 bytes, 16 ms.
    EXPECT_EQ(wireTime(6), std::chrono::microseconds(1920));

    std::array<std::uint8_t, 16> data{};
    before = clock.now();
    ASSERT_EQ(writeMemory(box, 16, data).result, Result::Success);
    EXPECT_EQ(clock.now() - before, wireTime(43) + wireTime(7));
}

TEST_F(RequestTest, LateReplyCostsOneResendAndIsDiscardedAfterwards) {
    VirtualBoxFaults f;
    f.lateEvery = 1;
    vbox.setFaults(f);
    const std::uint8_t one = 0x5A;
    ASSERT_EQ(writeMemory(box, 100, {&one, 1}).result, Result::Success);
    // Read before the next request, because the count tells of the latest exchange only.
    EXPECT_EQ(box.lastResends(), 1);
    std::array<std::uint8_t, 16> out{};
    ASSERT_EQ(readMemory(box, 100, out).result, Result::Success);
    EXPECT_EQ(out[0], 0x5A);
    EXPECT_EQ(box.discardedReplies(), 1); // the answer to the write's resend
}

TEST_F(RequestTest, MonitorSeesEveryMessageAndMayAskTheBox) {
    std::vector<std::pair<VirtualBox::Direction, Bytes>> seen;
    // The span only views the message, so the bytes are copied to outlive the call. Calling back
    // into the box would hang if it ran the monitor while holding a lock that cardMemory() needs.
    vbox.setMonitor([&](VirtualBox::Direction d, std::span<const std::uint8_t> m) {
        seen.emplace_back(d, Bytes(m.begin(), m.end()));
        (void)vbox.cardMemory(); // as a sim saving its card file does
    });
    ASSERT_EQ(selectConfiguration(box, 15), Result::Success);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, VirtualBox::Direction::Request);
    EXPECT_EQ(seen[0].second, encodeSelectConfiguration(15));
    EXPECT_EQ(seen[1].first, VirtualBox::Direction::Reply);
    EXPECT_EQ(seen[1].second, encodeSelectReply());
}

TEST(ExchangeRealTime, StatusOverTheVirtualBoxThread) {
    SteadyClock clock;
    VirtualBox vbox(clock, kCardSize64Kbit);
    BoxConnection box(vbox, clock);
    StatusRecord s;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(queryStatus(box, s), Result::Success);
        // With real threads, no resend means that each reply came within the wait for the first
        // send.
        EXPECT_EQ(box.lastResends(), 0);
    }
    EXPECT_EQ(s.sizeCode, kSizeCode64Kbit);
    EXPECT_EQ(s.sizeByteBit6, 1);
}

TEST(ExchangeRealTime, DuplicateRepliesAreNeverTakenForTheNextRead) {
    SteadyClock clock;
    VirtualBox vbox(clock, kCardSize4Kbit);
    BoxConnection box(vbox, clock);
    for (std::uint16_t a = 16; a < 512; a += 16) {
        std::array<std::uint8_t, 16> data{};
        // Each block is filled with its own number, 1 to 31, so the content read back tells which
        // address it came from.
        data.fill(static_cast<std::uint8_t>(a / 16));
        ASSERT_EQ(writeMemory(box, a, data).result, Result::Success);
    }
    VirtualBoxFaults f;
    f.duplicateEvery = 16; // one duplicate: each costs a quiet period in real time
    vbox.setFaults(f);
    for (std::uint16_t a = 16; a < 512; a += 16) {
        std::array<std::uint8_t, 16> out{};
        ASSERT_EQ(readMemory(box, a, out).result, Result::Success);
        // A copied read reply has the right command and length, so only the data gives it away:
        // block 16's reply taken for the read at 272 would show 16 instead of 17.
        EXPECT_EQ(out[0], a / 16) << a;
    }
    // Proves that a duplicate did arrive and was dropped; without it the loop could pass with no
    // fault at work.
    EXPECT_GT(box.discardedReplies(), 0);
}

} // namespace
} // namespace trimbelo
