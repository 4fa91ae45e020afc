/*
 * Checks the speed and money boosters through the clock and the shared upgrade set. Start gives a
 * booster its time, but Update is what takes the frame's seconds off and sets the multiplier on
 * the boosted track. So the tests set a frame length with Frame, call Update by hand and then read
 * the track or the reward rate.
 */
#include "economy/booster.h"

#include <gtest/gtest.h>

#include "economy/upgrades.h"
#include "economy_fixture.h"

namespace facet::test {
namespace {

using BoostersTest = EconomyTest;

TEST_F(BoostersTest, TimerShowsWholeMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{60.0f, "01:00"}, {59.9f, "00:59"},  {0.5f, "00:00"},
                 {0.0f, "00:00"},  {125.0f, "02:05"}, {600.0f, "10:00"}};
    // Seconds are cut, not rounded: 59.9 gives 00:59, and 125 is 2 × 60 + 5, so 02:05.
    SpeedBooster booster;
    for (const auto& c : cases) {
        booster.SecondsToBeActive = c.seconds;
        EXPECT_EQ(booster.GetTimerString(), c.text) << c.seconds;
    }
}

TEST_F(BoostersTest, SpeedBoosterDoublesSpeedAndTheRate) {
    auto& u = Upgrades::Instance();
    u.SpeedBoost.Start();
    EXPECT_TRUE(u.SpeedBoost.IsActive());
    Frame(0.02f);
    u.SpeedBoost.Update();
    EXPECT_EQ(u.Speed.getCurrentValue(), 2.0f);
    EXPECT_EQ(u.getRewardPerSecond(), 10.0f);
    EXPECT_FLOAT_EQ(u.SpeedBoost.SecondsToBeActive, 59.98f);
}

TEST_F(BoostersTest, BothBoostersQuadrupleTheRate) {
    auto& u = Upgrades::Instance();
    u.MoneyBoost.Start();
    u.SpeedBoost.Start();
    Frame(0.02f);
    u.MoneyBoost.Update();
    // Each booster doubles a different factor of the product, so the fresh rate of 5 becomes 5 × 2
    // × 2 = 20.
    u.SpeedBoost.Update();
    EXPECT_EQ(u.getRewardPerSecond(), 20.0f);
}

TEST_F(BoostersTest, ABoosterWaitsForItsFirstDrawingFrame) {
    // Started while drawing is suspended: no Update runs, so the time stays whole and the
    // track is not doubled yet.
    auto& u = Upgrades::Instance();
    u.MoneyBoost.Start();
    EXPECT_EQ(u.MoneyBoost.SecondsToBeActive, 60.0f);
    EXPECT_EQ(u.Reward.getCurrentValue(), 1.0f);
    EXPECT_EQ(u.MoneyBoost.GetTimerString(), "01:00");
}

TEST_F(BoostersTest, RestartingDoesNotAddTime) {
    auto& u = Upgrades::Instance();
    u.MoneyBoost.Start();
    Frame(10.0f);
    u.MoneyBoost.Update();
    // 50 seconds are left here; a second Start puts the time back to 60 instead of making it 110.
    u.MoneyBoost.Start();
    EXPECT_EQ(u.MoneyBoost.SecondsToBeActive, 60.0f);
}

TEST_F(BoostersTest, ALongFrameEndsTheBoosterAndRestoresTheTrack) {
    auto& u = Upgrades::Instance();
    u.MoneyBoost.Start();
    Frame(0.1f);
    u.MoneyBoost.Update();
    EXPECT_EQ(u.Reward.Multiplicator, 2.0f);
    // Less than the 0.1 s frame is left, so the time must stop at 0 and not go negative.
    u.MoneyBoost.SecondsToBeActive = 0.05f;
    u.MoneyBoost.Update();
    EXPECT_FALSE(u.MoneyBoost.IsActive());
    EXPECT_EQ(u.MoneyBoost.SecondsToBeActive, 0.0f);
    EXPECT_EQ(u.Reward.Multiplicator, 1.0f);
    EXPECT_EQ(u.getRewardPerSecond(), 5.0f);
}

TEST_F(BoostersTest, AnInactiveBoosterLeavesTheTrackAlone) {
    auto& u = Upgrades::Instance();
    u.Speed.Multiplicator = 1.0f;
    Frame(0.1f);
    u.SpeedBoost.Update();
    EXPECT_EQ(u.Speed.Multiplicator, 1.0f);
    EXPECT_EQ(u.SpeedBoost.SecondsToBeActive, 0.0f);
}

TEST_F(BoostersTest, SixtySecondsOfFramesRunABoosterOut) {
    auto& u = Upgrades::Instance();
    u.SpeedBoost.Start();
    int frames = 0;
    Frame(0.1f);
    // The clock keeps its 0.1 s step between Updates, so 60 s take about 600 turns. Repeated float
    // subtraction may shift that by one, and the 1000 limit stops a booster that never ends.
    while (u.SpeedBoost.IsActive() && frames < 1000) {
        u.SpeedBoost.Update();
        ++frames;
    }
    EXPECT_NEAR(frames, 600, 1);
    EXPECT_EQ(u.Speed.Multiplicator, 1.0f);
}

}  // namespace
}  // namespace facet::test
