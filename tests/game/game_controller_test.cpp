/*
 * Runs the whole game in a harness and checks the controller's part in it: start, pause and
 * resume, income, the camera, loading pictures and delayed calls. A test prepares saved progress
 * before Boot, because the start reads it, then advances frames or the clock and looks at the
 * resulting state. Progress, upgrades, services and ads are reached through shared instances, so a
 * value set there acts on the running game. Saves may be written off the frame, which is why the
 * tests wait for RecordSaver before looking for the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapters.h"
#include "drawing/drawing_context.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "game/speed2x.h"
#include "host/ads_manager.h"
#include "progress/record_saver.h"
#include "progress/user_progress.h"
#include "support/game_harness.h"
#include "ui/hud/draw_mode_info.h"
#include "ui/hud/hud.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

using Mode = PolyPicture::Mode;
using engine::Vec3;

// Records what the offline-earnings popup was handed.
struct AwayPopupSpy {
    // One entry per call, in seconds and in call order, so the size also tells how often the popup
    // was asked for.
    std::vector<float> shown;
    // The hook keeps a pointer to this object, so the spy must stay alive and in place while the
    // game can report time away. Tests create it after Boot and before the frames or the resume
    // that make the report.
    AwayPopupSpy() {
        SceneServices::Current().awayPopupShow = [this](float s) { shown.push_back(s); };
    }
};

// Points into the shared Upgrades instance, so the callers see the live state of the tracks and
// not copies.
std::vector<Upgrade*> AllTracks() {
    Upgrades& u = Upgrades::Instance();
    return {&u.Pens, &u.Speed, &u.Width, &u.Reward, &u.Sell, &u.Offline};
}

TEST(GameControllerStart, FirstStartDrawsTheFirstPictureWithNothingToBuyAndNoPopup) {
    GameHarness game;
    game.Boot();
    AwayPopupSpy away;
    game.Frames(2);
    ASSERT_NE(game.picture()->PicDef, nullptr);
    EXPECT_EQ(game.picture()->PicDef->IndexInGame, 0);
    EXPECT_EQ(game.picture()->drawMode, Mode::DrawMode);
    // Level numbers count from 1 while IndexInGame counts from 0, so the first picture is index 0
    // and level 1.
    EXPECT_EQ(game.controller()->CurrentLevelNumber(), 1);
    EXPECT_FALSE(game.hud()->helpButton->activeSelf());
    EXPECT_FALSE(game.hud()->chaptersButton->activeSelf());
    EXPECT_TRUE(game.hud()->drawModeInfo->node()->activeSelf());
    EXPECT_FALSE(game.Find(popup_nodes::kStartPagePath)->activeSelf())
        << "a new player draws at once";
    EXPECT_TRUE(away.shown.empty());
    for (Upgrade* track : AllTracks())
        EXPECT_FALSE(track->IsEnabled);
    RecordSaver::Instance().Wait();  // a save on its way would be written by now
    EXPECT_FALSE(std::filesystem::exists(UserProgress::FilePath()))
        << "nothing pending, nothing saved";
    EXPECT_TRUE(game.controller()->DrawingPictureRightNow());
}

TEST(GameControllerStart, PendingCloseTimeBecomesOfflineTimeAndIsSavedCleared) {
    GameHarness game;
    // A close time other than MinValue means an absence still to be paid out. It has to be set
    // before Boot; moving the clock on by 3600 s then makes the time away exactly one hour.
    game.Progress().LastClosedTime = game.Clock();
    game.AdvanceClock(3600.0);
    game.Boot();
    AwayPopupSpy away;
    game.Frames(1);
    ASSERT_EQ(away.shown.size(), 1u);
    EXPECT_FLOAT_EQ(away.shown[0], 3600.0f);
    // The close time is cleared once it has been handed over, so the same absence is not reported
    // again.
    EXPECT_EQ(game.Progress().LastClosedTime, DateTime::MinValue());
    RecordSaver::Instance().Wait();  // the start's save is written off the frame
    ASSERT_TRUE(std::filesystem::exists(UserProgress::FilePath()));
    UserProgress::ResetInstance();  // read back what was written
    EXPECT_EQ(UserProgress::Instance().LastClosedTime, DateTime::MinValue());
}

// A negative time stands for a device clock that was set back while the game was paused.
struct AwayCase {
    const char* name;
    double secondsAway;
};

class GameControllerResume : public testing::TestWithParam<AwayCase> {};

TEST_P(GameControllerResume, HandsTheTimeAwayToThePopupAndSavesTheClearedCloseTime) {
    GameHarness game;
    game.Boot();
    game.Frames(2);
    AwayPopupSpy away;
    game.Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(game.Progress().LastClosedTime, game.Clock());
    // There is no wait before this check: the pause's save must be on disk by the time Pause
    // returns, unlike the saves of start and resume.
    ASSERT_TRUE(std::filesystem::exists(UserProgress::FilePath()));
    // Removing the pause's file makes the later existence check prove that the resume wrote a save
    // of its own.
    std::filesystem::remove(UserProgress::FilePath());

    game.AdvanceClock(GetParam().secondsAway);
    game.Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_EQ(away.shown.size(), 1u);
    // The difference is passed on as it is, even below zero: with the clock set back by 100 s the
    // popup receives -100.
    EXPECT_FLOAT_EQ(away.shown[0], static_cast<float>(GetParam().secondsAway));
    EXPECT_EQ(game.Progress().LastClosedTime, DateTime::MinValue());
    RecordSaver::Instance().Wait();  // the resume's save is written off the frame
    EXPECT_TRUE(std::filesystem::exists(UserProgress::FilePath()));

    game.Resume();  // a second resume finds nothing pending
    EXPECT_EQ(away.shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Away, GameControllerResume,
                         testing::Values(AwayCase{"HalfAMinute", 30.0},
                                         AwayCase{"TwoHours", 7200.0},
                                         AwayCase{"ClockSetBack", -100.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GameControllerPause, TimeStandsStillWhilePaused) {
    GameHarness game;
    game.Boot();
    game.Frames(2);
    const double money = game.money();
    const float drawn = game.picture()->DrawTime;
    game.Pause();
    game.Frames(30);
    // Exact equality is intended: at time scale 0 a frame must add nothing at all, not merely a
    // small amount.
    EXPECT_EQ(game.money(), money);
    EXPECT_EQ(game.picture()->DrawTime, drawn);
}

// The states that suspend drawing, and with it the income. The test switches on one of them per
// case, directly on the HUD node or the ads manager, without playing through what normally leads
// there.
enum class Suspender { None, TapHint, SwipeHint, UpgradeHint, TutorialCompleted, AdPlaying };

// One row of the income table. With gauge set, the double speed is filled before the frames are
// measured; expectedFrames is 0 where a suspender must win over it.
struct IncomeCase {
    const char* name;
    bool gauge;
    Suspender suspender;
    double expectedFrames;  // frames' worth of income, doubled ones counted twice
};

class GameControllerIncome : public testing::TestWithParam<IncomeCase> {};

TEST_P(GameControllerIncome, EarnsTheRatePerFrameDoubledByTheGaugeAndNothingWhileSuspended) {
    const IncomeCase& c = GetParam();
    GameHarness game;
    game.Boot();
    game.Frames(1);
    Upgrades& upgrades = Upgrades::Instance();
    upgrades.Pens.setCurrentValue(1.0f);
    upgrades.Speed.setCurrentValue(1.0f);
    upgrades.Width.setCurrentValue(0.5f);
    upgrades.Reward.setCurrentValue(1.0f);
    // Pins the premise of the table: with these four values the rate is 5 per second, so the
    // expectation below can use the plain number.
    ASSERT_FLOAT_EQ(upgrades.getRewardPerSecond(), 5.0f);
    HUD& hud = *game.hud();
    switch (c.suspender) {
        case Suspender::None:
            break;
        case Suspender::TapHint:
            hud.tapToSpeedupTutorial->SetActive(true);
            break;
        case Suspender::SwipeHint:
            hud.swipeToRotateTutorial->SetActive(true);
            break;
        case Suspender::UpgradeHint:
            hud.upgradeTutorial->SetActive(true);
            break;
        case Suspender::TutorialCompleted:
            hud.tutorialCompleted->node()->SetActive(true);
            break;
        case Suspender::AdPlaying:
            AdsManager::Instance().IsAdPlaying = true;
            break;
    }
    // Five taps fill the gauge to 3 s, which outlasts the 60 measured frames. Every one of them
    // therefore counts twice, giving 120.
    if (c.gauge)
        for (int i = 0; i < 5; ++i)
            game.gauge()->onTap();
    const double before = game.money();
    game.Frames(60);
    const double perFrame = static_cast<double>(5.0f * GameHarness::kStep);
    // One frame earns 5 times the step. Over 60 frames that is about 5 in the plain case, about 10
    // with the gauge and 0 while suspended.
    EXPECT_NEAR(game.money() - before, perFrame * c.expectedFrames, 1e-6);
    // Confirms that the picture lasted through the measured frames, so the income was not cut
    // short by its completion.
    EXPECT_FALSE(game.picture()->Completed);
}

INSTANTIATE_TEST_SUITE_P(
    Income, GameControllerIncome,
    testing::Values(IncomeCase{"Plain", false, Suspender::None, 60.0},
                    IncomeCase{"Gauge", true, Suspender::None, 120.0},
                    IncomeCase{"TapHint", true, Suspender::TapHint, 0.0},
                    IncomeCase{"SwipeHint", false, Suspender::SwipeHint, 0.0},
                    IncomeCase{"UpgradeHint", false, Suspender::UpgradeHint, 0.0},
                    IncomeCase{"TutorialCompleted", false, Suspender::TutorialCompleted, 0.0},
                    IncomeCase{"AdPlaying", true, Suspender::AdPlaying, 0.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GameControllerFrame, DoNotDrawReachesTheDrawingAndTheCatalogueSeesTheLevel) {
    GameHarness game;
    game.Boot();
    game.Frames(1);
    EXPECT_FALSE(DrawingContext::Current().DoNotDraw());
    EXPECT_EQ(CatalogueSeams::CurrentLevelNumber(), 1);
    EXPECT_EQ(CatalogueSeams::Translate("TAP_TO_PLAY"), "Tap to play");
    game.hud()->swipeToRotateTutorial->SetActive(true);
    // The flag is worked out during a frame, so one has to pass after the hint is shown before it
    // can be read.
    game.Frames(1);
    EXPECT_TRUE(game.controller()->DoNotDraw);
    EXPECT_TRUE(DrawingContext::Current().DoNotDraw());
    EXPECT_FALSE(game.controller()->DrawingPictureRightNow());
    const float drawn = game.picture()->DrawTime;
    game.Frames(30);
    EXPECT_EQ(game.picture()->DrawTime, drawn) << "pens wait for the hint";
}

TEST(GameControllerFrame, DrawingCameraClosesATenthOfTheGapEachFrame) {
    GameHarness::Options options;
    options.scene.drawingFraming = {};  // the bare rule: the drawn triangles edge to edge
    GameHarness game(options);
    game.Boot();
    game.Frames(3);
    engine::Camera* camera = game.controller()->mainCamera;
    ASSERT_NE(camera, nullptr);
    const PolyPicture& pic = *game.picture();
    const float size0 = camera->orthographicSize;
    // The goal is taken before the frame is run, as the camera's step is measured against the
    // picture as it stands now.
    const float target = pic.VisibleTrianglesMaxWidth;
    const Vec3 pos0 = camera->node()->position();
    // The view is centred a little below the triangles: by the framed size times a fifth of the
    // picture's height, divided by its width.
    const float offset = target * (pic.Height / 5.0f) / pic.Width;
    const Vec3 goal{pic.VisibleTrianglesCenter.x, pic.VisibleTrianglesCenter.y - offset, pos0.z};
    game.Frames(1);
    // A gap from 2.0 to 1.0 would leave 1.9 after one frame. Position follows the same rule in x
    // and y, while z must stay untouched.
    EXPECT_NEAR(camera->orthographicSize, size0 + (target - size0) * 0.1f, 1e-4f);
    EXPECT_NEAR(camera->node()->position().y, pos0.y + (goal.y - pos0.y) * 0.1f, 1e-4f);
    EXPECT_NEAR(camera->node()->position().x, pos0.x + (goal.x - pos0.x) * 0.1f, 1e-4f);
    EXPECT_EQ(camera->node()->position().z, pos0.z);
    engine::Camera* icon = game.hud()->PicturesIconCamera;
    // The icon camera keeps 0.6 of the main camera's size even though its node is switched off.
    EXPECT_NEAR(icon->orthographicSize, camera->orthographicSize * 0.6f, 1e-4f);
    EXPECT_FALSE(icon->node()->activeSelf()) << "switched off at start";
}

TEST(GameControllerLoad, ViewModeSnapsTheCameraAndDrawModeLiftsAndTurnsThePicture) {
    GameHarness game;
    // A recorded sale makes the start show a picture in view mode behind the start page; without
    // one the game draws at once.
    game.Progress().incrementSoldCount("origami");
    game.Boot();
    game.Frames(2);
    // This reference is used again after the tap, so loading must refill the same PolyPicture and
    // not replace it.
    PolyPicture& pic = *game.picture();
    EXPECT_EQ(pic.drawMode, Mode::ViewMode);
    EXPECT_EQ(pic.PicDef->Name, "origami");
    EXPECT_EQ(pic.node()->localScale(), (Vec3{0.7f, 0.7f, 0.7f}));
    EXPECT_FALSE(game.hud()->drawModeInfo->node()->activeSelf());
    EXPECT_FALSE(game.hud()->helpButton->activeSelf());
    engine::Camera* camera = game.controller()->mainCamera;
    // In view mode the size is matched exactly after two frames, which closing a tenth of the gap
    // per frame would not reach.
    EXPECT_FLOAT_EQ(camera->orthographicSize, pic.VisibleTrianglesMaxWidth);

    ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    EXPECT_EQ(pic.drawMode, Mode::DrawMode);
    EXPECT_EQ(pic.PicDef->IndexInGame, 1);
    EXPECT_NEAR(pic.node()->position().y, pic.Height / 3.8f, 1e-4f);
    const Vec3 euler = pic.node()->localEulerAngles();
    EXPECT_NEAR(euler.x, 5.0f, 0.01f);
    // Euler angles may come back in the range 0 to 360, so a turn of -10 can read as 350; 350 -
    // 360 brings it back to -10.
    EXPECT_NEAR(euler.y > 180.0f ? euler.y - 360.0f : euler.y, -10.0f, 0.01f);
    EXPECT_TRUE(game.hud()->helpButton->activeSelf()) << "only the first picture hides them";
    EXPECT_TRUE(game.hud()->chaptersButton->activeSelf());
    engine::Animator* animator = game.hud()->animator;
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentStateName(), "show_draw_ui");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 1.0f);
    // The animation is set to its last frame and held there at speed 0, so the drawing interface
    // is in place at once.
    EXPECT_EQ(animator->speed(), 0.0f);
}

TEST(GameControllerDelay, WaitAndCallRunsOnceOnScaledTimeOrAtTheEndOfTheFrame) {
    GameHarness game;
    game.Boot();
    game.Frames(1);
    int now = 0;
    int later = 0;
    game.controller()->WaitAndCall(0.0f, [&now] { ++now; });
    game.controller()->WaitAndCall(0.5f, [&later] { ++later; });
    // Even a zero delay must not call back from inside WaitAndCall; the callback comes with the
    // next frame.
    EXPECT_EQ(now, 0);
    game.Frames(1);
    EXPECT_EQ(now, 1);
    game.Pause();
    game.Frames(60);
    EXPECT_EQ(later, 0) << "the wait stands still at time scale 0";
    game.Resume();
    // The single frame before the pause and these 0.4 s stay below the 0.5 s wait; the next 0.2 s
    // carry it past.
    game.Seconds(0.4f);
    EXPECT_EQ(later, 0);
    game.Seconds(0.2f);
    EXPECT_EQ(later, 1);
    // A further second shows that neither callback repeats.
    game.Seconds(1.0f);
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace facet::test
