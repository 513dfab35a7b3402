/*
 * Tests the small controls and conversions shared by the editors: timeout, trigger threshold,
 * velocity and channel. They follow one pattern: a value that is out of range is brought to the
 * nearest limit, and stored numbers are converted to what the user sees. The cases stand mainly at
 * limits and at halves, where a change in rounding or clamping shows first.
 */
#include "editors/common/ChannelButtons.h"
#include "editors/common/TimeoutSlider.h"
#include "editors/common/TriggerThreshold.h"
#include "editors/common/VelocitySlider.h"

#include <gtest/gtest.h>

namespace trimbelo {
namespace {

TEST(TimeoutByte, BitSevenIsOffAndTheValueIsKeptEitherWay) {
    EXPECT_EQ(decodeTimeout(0x8A).on, false);
    EXPECT_EQ(decodeTimeout(0x8A).tenths, 10);
    EXPECT_EQ(decodeTimeout(0x19).on, true);
    EXPECT_EQ(decodeTimeout(0x19).tenths, 25);
    EXPECT_EQ(encodeTimeout({false, 10}), 0x8A);
    EXPECT_EQ(encodeTimeout({true, 50}), 50);
    // 200 has bit 7 set, which would read back as off. The mask keeps the timeout on and stores
    // 72.
    EXPECT_EQ(encodeTimeout({true, 200}), 200 & 0x7F);
    EXPECT_EQ(timeoutText(10), "1.0");
    EXPECT_EQ(timeoutText(5), "0.5");
    EXPECT_EQ(timeoutText(12), "1.2");
}

TEST(TimeoutSlider, OpensOnTheValueOrOnItsPosition) {
    const TimeoutSlider asIs = TimeoutSlider::withTenths({true, 12});
    EXPECT_EQ(asIs.tenths(), 12);
    EXPECT_EQ(asIs.position(), 2);
    EXPECT_EQ(asIs.text(), "1.2");
    const TimeoutSlider stepped = TimeoutSlider::atPosition({false, 12});
    // One position is 5 tenths, so 12 falls on position 2. withTenths() keeps the 12 until the
    // slider is moved, whereas atPosition() takes the position's own value, 10.
    EXPECT_EQ(stepped.tenths(), 10);
    EXPECT_FALSE(stepped.on());

    TimeoutSlider s = TimeoutSlider::withTenths({false, 3});
    EXPECT_EQ(s.position(), 1); // the control cannot stand below 1
    s.move(0);
    EXPECT_EQ(s.tenths(), 5);
    s.move(11);
    EXPECT_EQ(s.tenths(), 50);
    s.reset(true);
    EXPECT_EQ(s.tenths(), 10);
    EXPECT_TRUE(s.on());
}

TEST(TriggerThreshold, PercentAndLevelConversions) {
    EXPECT_EQ(nearestLevelOfPercent(50), 64); // 63.5 goes up
    EXPECT_EQ(nearestLevelOfPercent(0), 0);
    EXPECT_EQ(nearestLevelOfPercent(100), 127);
    EXPECT_EQ(wholePercentOfLevel(63), 50);
    EXPECT_EQ(wholePercentOfLevel(127), 100);
    // 44 of 127 is 34.6 percent, which is cut to 34 here; rounding would give 35.
    EXPECT_EQ(truncatedPercentOfLevel(44), 34);
    EXPECT_EQ(truncatedPercentOfLevel(84), 66);
    // The cast drops any fraction, so a result slightly below 63 would show up as 62.
    EXPECT_EQ(static_cast<int>(levelOfPercent(percentOfLevel(63))), 63);
    // Rounding to a level is off by at most half a level, about 0.4 percent. That is less than
    // half a percent, so rounding back finds the same number.
    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(wholePercentOfLevel(nearestLevelOfPercent(p)), p) << p;
    }
}

TEST(ThresholdSlider, SwitchedSocketsShowFiftyAndCannotMove) {
    // For a switched socket the given 80 is ignored, and move() has no effect.
    ThresholdSlider s = ThresholdSlider::open(true, 80);
    EXPECT_EQ(s.position(), 50);
    EXPECT_FALSE(s.enabled());
    s.move(10);
    EXPECT_EQ(s.position(), 50);
    ThresholdSlider p = ThresholdSlider::open(false, 180);
    EXPECT_EQ(p.position(), 100);
    p.move(-3);
    EXPECT_EQ(p.text(), "0");
}

TEST(ChannelAndVelocityControls, KeepTheirRanges) {
    VelocitySlider v;
    EXPECT_EQ(v.position(), 100);
    v.move(0);
    EXPECT_EQ(v.position(), 1);
    v.move(300);
    EXPECT_EQ(v.text(), "127");

    ChannelButtons c;
    EXPECT_EQ(ChannelButtons::channelOfButton(1), 0);
    EXPECT_EQ(ChannelButtons::channelOfButton(16), 15);
    // There are 16 buttons, so 20 is taken as the last one, channel 15 counted from 0. A lamp
    // number out of range is ignored instead: 16 must not light lamp 15 or any other.
    c.press(20);
    EXPECT_EQ(c.current(), 15);
    c.setLamp(3, true);
    c.setLamp(16, true); // no such lamp
    EXPECT_TRUE(c.lit(3));
    EXPECT_FALSE(c.lit(16));
    c.lampsOff();
    EXPECT_FALSE(c.lit(3));
}

} // namespace
} // namespace trimbelo
