/*
 * Checks how touches act on the running game: taps fill the double speed gauge, swipes spin the
 * picture, and a release closes the help. Input comes either through simulated touches or through
 * the gauge's onTap, which leaves out the touch handling and its frames. Suspended drawing holds
 * the gauge still, and some tests use that to count taps without time running off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/device/vibration.h"
#include "engine/scene/node.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "game/speed2x.h"
#include "game/touch_controls.h"
#include "host/ads_manager.h"
#include "progress/user_progress.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"

namespace facet::test {
namespace {

using engine::Vec3;

// Booted on the first picture with its hints already seen, so no hint interrupts.
class TouchTest : public testing::Test {
  protected:
    // The hints are marked as seen before Boot, so the game starts with that progress already in
    // place.
    TouchTest() {
        game_.Progress().TapToSpeedUpTutorialShown(true);
        game_.Progress().SwipeToRotateTutorialShown(true);
        game_.Boot();
        game_.Frames(2);
    }
    // Drawing suspended without any tap-catching overlay: the gauge stands still.
    static void Suspend(bool on) { AdsManager::Instance().IsAdPlaying = on; }

    GameHarness game_;
};

TEST_F(TouchTest, FiveTapsFillTheGaugeExactlyAndMoreOnlyPopIt) {
    Speed2x& gauge = *game_.gauge();
    for (int i = 0; i < 5; ++i)
        gauge.onTap();
    // One onTap adds 0.6 s, so five make 3.0 s, which is also the cap.
    EXPECT_EQ(gauge.timer(), 3.0f);
    game_.Frames(10);
    gauge.onTap();
    gauge.onTap();
    EXPECT_EQ(gauge.timer(), 3.0f);
    EXPECT_EQ(gauge.node()->localScale(), (Vec3{1.3f, 1.3f, 1.0f}));
    game_.Frames(1);
    // The pop closes 0.3 of its gap per frame: 1.3 falls to 1.21 after one, and some twenty frames
    // later the rest is below 0.001.
    EXPECT_NEAR(gauge.node()->localScale().x, 1.3f + (1.0f - 1.3f) * 0.3f, 1e-5f);
    game_.Frames(20);
    EXPECT_NEAR(gauge.node()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(TouchTest, ThreeDrawingAreaTapsGiveThreeSecondsNotMore) {
    Suspend(true);  // the gauge holds still, so the taps' own frames do not count down
    for (int i = 0; i < 3; ++i)
        game_.TapAt(game_.DrawingAreaPoint());
    // Three touches would add 3 × 1.2 = 3.6 s; the cap holds them at 3.
    EXPECT_EQ(game_.gauge()->timer(), 3.0f);
}

TEST_F(TouchTest, OneTapIsTwoGaugeSteps) {
    Suspend(true);
    game_.TapAt(game_.DrawingAreaPoint());
    // A touch on the drawing area is worth two onTap steps, 2 × 0.6 s.
    EXPECT_FLOAT_EQ(game_.gauge()->timer(), 1.2f);
    EXPECT_FALSE(game_.touch()->isDragTouch);
}

TEST_F(TouchTest, APopupFreezesTheRemainingDoubleSpeed) {
    Speed2x& gauge = *game_.gauge();
    gauge.onTap();
    game_.Seconds(0.1f);
    // One step of 0.6 s less the 0.1 s just played.
    ASSERT_NEAR(gauge.timer(), 0.5f, 1e-4f);
    game_.hud()->tapToSpeedupTutorial->SetActive(true);
    game_.Frames(1);  // drawing is found suspended from the next frame on
    const float frozen = gauge.timer();
    game_.Seconds(2.0f);
    EXPECT_EQ(gauge.timer(), frozen);
    EXPECT_TRUE(Upgrades::Instance().Is2xSpeed);
    game_.hud()->tapToSpeedupTutorial->SetActive(false);
    // Stops two frames short of the end, then four more go past it. With 0.5 s left that is about
    // 28 frames still doubled and the end by about 32, which leaves room for rounding.
    game_.Frames(static_cast<int>(frozen / GameHarness::kStep) - 2);
    EXPECT_TRUE(Upgrades::Instance().Is2xSpeed);
    game_.Frames(4);
    EXPECT_FALSE(Upgrades::Instance().Is2xSpeed);
    EXPECT_EQ(gauge.timer(), 0.0f);
}

TEST_F(TouchTest, TheGaugeGivesLightPulsesUnlessVibrationIsOff) {
    engine::Vibration::ResetCount();
    game_.gauge()->onTap();
    game_.Seconds(0.5f);
    // The 0.6 s from one tap outlast the 0.5 s played, and 0.5 / 0.15 gives three full intervals.
    EXPECT_EQ(engine::Vibration::PulseCount(), 3) << "one per 0.15 s of double speed";
    game_.Progress().VibroOff(true);
    // The gauge runs again for the whole half second, so the unchanged count is due to the setting
    // and not to an empty gauge.
    game_.gauge()->onTap();
    game_.Seconds(0.5f);
    EXPECT_EQ(engine::Vibration::PulseCount(), 3);
}

TEST_F(TouchTest, ASwipeSpinsWithTheSmoothedSpeedWhichDiesAwayAboutTwoThirdsASecond) {
    TouchControls& touch = *game_.touch();
    const engine::Quat before = game_.picture()->node()->rotation();
    game_.Swipe({100, 300}, {420, 300}, 8);
    EXPECT_FALSE(touch.isDragging);
    EXPECT_FALSE(touch.isDragTouch) << "cleared on release";
    const Vec3 fling = touch.theSpeed;
    EXPECT_LT(fling.x, 0.0f) << "the horizontal motion turns about the vertical axis, mirrored";
    EXPECT_NE(game_.picture()->node()->rotation(), before);
    game_.Seconds(1.0f);
    const float kept = touch.theSpeed.x / fling.x;
    // Each frame keeps 1 - step of the speed; sixty frames at 1/60 s leave about 0.365, a little
    // over a third.
    EXPECT_NEAR(kept, std::pow(1.0f - GameHarness::kStep, 60.0f), 0.01f);
    EXPECT_NEAR(kept, 1.0f / 3.0f, 0.05f);

    const float spinning = touch.theSpeed.x;
    game_.TapAt(game_.DrawingAreaPoint());
    // The tap takes frames of its own, in which the spin goes on fading, so the bound allows a
    // tenth to be lost.
    EXPECT_GT(std::fabs(touch.theSpeed.x), 0.9f * std::fabs(spinning))
        << "a tap does not stop the spin";
}

TEST_F(TouchTest, WhileTheSaleIsPresentedThePictureCannotBeSpun) {
    TouchControls& touch = *game_.touch();
    game_.Swipe({100, 300}, {420, 300}, 8);
    ASSERT_NE(touch.theSpeed.x, 0.0f);
    bool allow = false;
    // The hook reads allow by reference, so changing the variable later switches rotation without
    // installing it again.
    SceneServices::Current().sellPictureAllowTouchRotation = [&allow] { return allow; };
    game_.Frames(1);
    // The spin from the first swipe gives this check something to clear; both the speed and its
    // average must be gone after one frame.
    EXPECT_EQ(touch.theSpeed, Vec3::Zero());
    EXPECT_EQ(touch.avgSpeed, Vec3::Zero());
    const engine::Quat still = game_.picture()->node()->rotation();
    game_.Swipe({100, 300}, {420, 300}, 8);
    EXPECT_EQ(game_.picture()->node()->rotation(), still);
    allow = true;
    game_.Swipe({100, 300}, {420, 300}, 8);
    EXPECT_NE(game_.picture()->node()->rotation(), still);
}

TEST_F(TouchTest, AnyReleaseClosesTheHelpOverlay) {
    game_.hud()->help->SetActive(true);
    // A swipe is used on purpose: the release after a drag has to close the overlay just as a tap
    // would.
    game_.Swipe({100, 300}, {300, 300}, 5);
    EXPECT_FALSE(game_.hud()->help->activeSelf());
}

}  // namespace
}  // namespace facet::test
