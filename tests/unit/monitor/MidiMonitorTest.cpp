/*
 * Checks that MIDI traffic can be watched without being disturbed. One wrapper stands round the
 * device transport and one round the audition sink; both pass messages on to a fake and report
 * them to a shared monitor, which the tests then read. The monitor records only while it is open
 * and not paused, holds a limited number of entries and numbers them, so that a reader can ask for
 * what is new. The last test puts a TraceStream behind the same transport wrapper, which writes
 * text at once instead of storing entries.
 */
#include "monitor/MidiMonitor.h"
#include "FakeClock.h"
#include "FakeMidiSink.h"
#include "device/Protocol.h"
#include "monitor/MonitoredSink.h"
#include "monitor/MonitoredTransport.h"
#include "monitor/TraceStream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trimbelo {
namespace {

using namespace std::chrono_literals;

// A transport that keeps what it sends and hands received messages to its callback.
class LoopTransport : public Transport {
public:
    Result send(std::span<const std::uint8_t> message) override {
        // The span only refers to the caller's bytes, often a temporary, so they are copied to
        // stay readable after the call.
        sent.emplace_back(message.begin(), message.end());
        return Result::Success;
    }
    // Tests call the stored callback themselves to play an arriving message, so one has to be set
    // before they do.
    void setReceiveCallback(ReceiveCallback cb) override { callback = std::move(cb); }
    std::vector<Bytes> sent;
    ReceiveCallback callback;
};

const Bytes kNote{0x90, 60, 100};

// Members are built in the order written, so the clock, the monitor and the fakes exist before the
// wrappers that use them.
class MidiMonitorTest : public ::testing::Test {
protected:
    FakeClock clock;
    // Room for three entries, few enough for a short loop to overflow it.
    MidiMonitor monitor{clock, 3};
    LoopTransport transport;
    MonitoredTransport box{transport, monitor};
    testing::FakeMidiSink synth;
    MonitoredSink audition{synth, monitor};
};

TEST_F(MidiMonitorTest, ClosedKeepsNothingAndPassesEverything) {
    EXPECT_TRUE(isSuccess(box.send(encodeStatusRequest())));
    EXPECT_TRUE(isSuccess(audition.send(kNote)));
    EXPECT_EQ(monitor.size(), 0u);
    EXPECT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(synth.sent.size(), 1u);
}

TEST_F(MidiMonitorTest, OpenKeepsBothDirectionsWithTheirTime) {
    monitor.setOpen(true);
    Bytes received;
    // Set through the wrapper, not on the transport, so that an incoming message is recorded on
    // its way to this callback.
    box.setReceiveCallback(
        [&](std::span<const std::uint8_t> m) { received.assign(m.begin(), m.end()); });
    box.send(encodeStatusRequest());
    clock.advance(12ms);
    transport.callback(encodeStatusReply(0, 0x21, 0x03, 0x02));
    EXPECT_EQ(received, encodeStatusReply(0, 0x21, 0x03, 0x02));

    // Numbering starts at 1, so asking for what comes after 0 returns everything still held.
    const auto entries = monitor.entriesAfter(0, MonitorFilter::Both);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].direction, MidiDirection::Out);
    EXPECT_EQ(entries[1].direction, MidiDirection::In);
    EXPECT_EQ(entries[1].time, 12ms);
    EXPECT_EQ(monitor.text(MonitorFilter::Box),
              "       0.0 ms  out  box       status request  | F0 7D 43 35 40 F7\n"
              "      12.0 ms  in   box       status reply: firmware 2.1, 16 Kbit, ready  | "
              "F0 7D 43 35 60 00 21 03 02 F7\n");
}

TEST_F(MidiMonitorTest, RingKeepsTheLastLines) {
    monitor.setOpen(true);
    for (std::uint8_t n = 0; n < 5; ++n) {
        audition.send(Bytes{0x90, n, 1});
    }
    EXPECT_EQ(monitor.size(), 3u);
    const auto entries = monitor.entriesAfter(0, MonitorFilter::Both);
    ASSERT_EQ(entries.size(), 3u);
    // The notes 0 to 4 got the numbers 1 to 5; the first two entries were dropped, leaving notes
    // 2, 3 and 4 as numbers 3, 4 and 5.
    EXPECT_EQ(entries.front().bytes[1], 2);
    EXPECT_EQ(entries.back().sequence, 5u);
    // A reader that had seen up to 3 gets 4 and 5; one that fell behind gets what is left.
    EXPECT_EQ(monitor.entriesAfter(3, MonitorFilter::Both).size(), 2u);
    // Numbers 2 to 5 would be four entries, but 2 is already gone.
    EXPECT_EQ(monitor.entriesAfter(1, MonitorFilter::Both).size(), 3u);
    EXPECT_TRUE(monitor.entriesAfter(5, MonitorFilter::Both).empty());
}

TEST_F(MidiMonitorTest, FilterShowsOneRouteOrBoth) {
    monitor.setOpen(true);
    box.send(encodeStatusRequest());
    audition.send(kNote);
    EXPECT_EQ(monitor.entriesAfter(0, MonitorFilter::Box).size(), 1u);
    ASSERT_EQ(monitor.entriesAfter(0, MonitorFilter::Audition).size(), 1u);
    EXPECT_EQ(monitor.entriesAfter(0, MonitorFilter::Audition)[0].bytes, kNote);
    EXPECT_EQ(monitor.entriesAfter(0, MonitorFilter::Both).size(), 2u);
}

TEST_F(MidiMonitorTest, PauseKeepsWhatIsThereAndAddsNothing) {
    monitor.setOpen(true);
    audition.send(kNote);
    monitor.setPaused(true);
    audition.send(kNote);
    EXPECT_EQ(monitor.size(), 1u);
    monitor.setPaused(false);
    audition.send(kNote);
    EXPECT_EQ(monitor.size(), 2u);
    monitor.clear();
    EXPECT_EQ(monitor.size(), 0u);
    // The message sent during the pause took no number, and clearing does not restart the count. A
    // reader that remembers 2 will therefore still see the next entry as new.
    EXPECT_EQ(monitor.lastSequence(), 2u);
}

TEST(TraceStreamTest, WritesOneLinePerMessage) {
    FakeClock clock;
    std::ostringstream out;
    TraceStream trace(out, clock);
    LoopTransport transport;
    MonitoredTransport box(transport, trace);
    box.send(encodeWriteMemory(0x20, Bytes(16, 0)));
    EXPECT_EQ(out.str().substr(0, 45), "       0.0 ms  out  box       write 16 bytes ");
    // The address 0x0020 travels one hex digit to a byte, as 00 00 02 00.
    EXPECT_NE(out.str().find("at 0x0020  | F0 7D 43 35 43 00 00 02 00 10 00"), std::string::npos);
    EXPECT_EQ(out.str().back(), '\n');
}

} // namespace
} // namespace trimbelo
