/*
 * Plays whole games through the harness, frame by frame, and checks which hint or upgrade track
 * each early picture brings, when it comes and what ends it. A test boots on a picture, puts a
 * PanelSpy into the current SceneServices where panel calls matter, advances the drawing past a
 * time threshold and then reads the HUD, the upgrade tracks and the spy. Upgrades, user progress
 * and services are state shared with the running game, so money and levels are set before the
 * frames that are meant to react to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "game/speed2x.h"
#include "progress/user_progress.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

using engine::Vec3;

// Boots on picture `index` in draw mode: the pictures before it are sold and the start page
// is tapped.
void BootOnPicture(GameHarness& game, int index) {
    static const char* kFirst[] = {"origami", "ship_origami", "deer3", "bull"};
    // Selling the earlier pictures is what moves the game on: index 2 sells "origami" and
    // "ship_origami", so the third picture is next. The table has four names, so index may be at
    // most 4.
    for (int i = 0; i < index; ++i)
        game.Progress().incrementSoldCount(kFirst[i]);
    game.Boot();
    game.Frames(1);
    // With index 0 nothing has been sold and no start page is tapped. A failed ASSERT returns from
    // this helper only, and the calling test carries on.
    if (index > 0) {
        ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    }
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, index);
}

// Records the upgrades panel's tutorial calls.
struct PanelSpy {
    // Kept in call order, because the tests compare the sequence and not just the presence of a
    // call.
    std::vector<std::string> calls;
    PanelSpy() {
        // The recording callbacks capture this, so the spy must stay at its address and be alive
        // whenever the panel functions are called.
        SceneServices& s = SceneServices::Current();
        s.placeScrollerSoPenIsVisible = [this] { calls.push_back("pen"); };
        s.placeScrollerSoSpeedIsVisible = [this] { calls.push_back("speed"); };
        s.disableScrolling = [this] { calls.push_back("disable"); };
        s.enableScrolling = [this] { calls.push_back("enable"); };
        // Fixed positions make the place of the hint predictable, without a real panel layout.
        s.penValueTextPosition = [] { return Vec3{300.0f, 200.0f, 0.0f}; };
        s.speedValueTextPosition = [] { return Vec3{300.0f, 120.0f, 0.0f}; };
        s.playEffect = [this](std::string_view name, engine::RectTransform*) {
            calls.push_back("effect:" + std::string(name));
        };
    }
};

TEST(TutorialFirstPicture, TapThenSwipeHintsComeAfterFiveAndTenSecondsAndEndOnTheirGesture) {
    GameHarness game;
    BootOnPicture(game, 0);
    HUD& hud = *game.hud();
    game.FramesUntil([&] { return game.picture()->DrawTime > 5.0f; }, 400);
    // Crossing the threshold and raising the hint are separate steps, so one more frame is needed
    // here.
    game.Frames(1);
    EXPECT_TRUE(hud.tapToSpeedupTutorial->activeSelf());
    EXPECT_TRUE(game.Progress().TapToSpeedUpTutorialShown());
    EXPECT_FALSE(game.controller()->DoNotDraw) << "decided before the hint came up";
    // DoNotDraw is worked out earlier in the frame than the hint is raised, so it turns true one
    // frame after the hint shows.
    game.Frames(1);
    EXPECT_TRUE(game.controller()->DoNotDraw);
    // Read only once DoNotDraw is set. Any stroke in the following 30 frames would change the
    // amount, which is why exact equality is the right comparison.
    const double money = game.money();
    game.Frames(30);
    EXPECT_EQ(game.money(), money) << "drawing waits for the tap";

    game.TapAt(game.DrawingAreaPoint());
    EXPECT_FALSE(hud.tapToSpeedupTutorial->activeSelf());
    // The tap itself and the tutorial's ending each add one gauge step.
    EXPECT_NEAR(game.gauge()->timer(), 1.2f, 2.5f * GameHarness::kStep);

    // The second hint has its own threshold of ten seconds of drawing, and DrawTime goes on only
    // because the tap released the first hint.
    game.FramesUntil([&] { return hud.swipeToRotateTutorial->activeSelf(); }, 800);
    EXPECT_GT(game.picture()->DrawTime, 10.0f);
    EXPECT_TRUE(game.Progress().SwipeToRotateTutorialShown());
    EXPECT_FALSE(hud.helpButton->activeSelf());
    // The finger travels 300 units across and only 20 along the other axis, a clearly horizontal
    // gesture. The help button stays hidden until it is made.
    game.Swipe({100, 400}, {400, 420}, 8);
    EXPECT_FALSE(hud.swipeToRotateTutorial->activeSelf());
    EXPECT_TRUE(hud.helpButton->activeSelf());
    EXPECT_TRUE(hud.chaptersButton->activeSelf());
    EXPECT_FALSE(Upgrades::Instance().Pens.IsEnabled) << "nothing is for sale on the first picture";
    EXPECT_FALSE(Upgrades::Instance().Speed.IsEnabled);
}

TEST(TutorialSecondPicture, OnlyPensAfterFiveSecondsAndTheHintPointsAtThem) {
    GameHarness game;
    BootOnPicture(game, 1);
    PanelSpy spy;
    HUD& hud = *game.hud();
    Upgrades& up = Upgrades::Instance();
    game.Frames(2);
    EXPECT_FALSE(up.Pens.IsEnabled);
    // The hint needs more than the price, not just the price, hence the extra 1. The money is set
    // before the five seconds pass, so that only the time is still open.
    game.Progress().Money = static_cast<double>(up.Pens.getNextLevelPrice()) + 1.0;
    game.FramesUntil([&] { return game.picture()->DrawTime > 5.0f; }, 400);
    game.Frames(1);
    EXPECT_TRUE(up.Pens.IsEnabled);
    EXPECT_FALSE(up.Speed.IsEnabled);
    EXPECT_FALSE(up.Reward.IsEnabled);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf());
    // The panel is first scrolled to the pens and then locked. The full comparison also rules out
    // repeated calls.
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"pen", "disable"}));
    // The hint sits at a fixed offset of (12, -22) from the value text: 300 + 12 = 312 and 200 -
    // 22 = 178.
    const Vec3 at = hud.upgradeTutorial->position();
    EXPECT_NEAR(at.x, 312.0f, 1e-3f);
    EXPECT_NEAR(at.y, 178.0f, 1e-3f);

    // Called directly, without a purchase, so the money still exceeds the price and the hint can
    // return on the next frame.
    game.controller()->OnPenUpgradeTutorialCompleted();
    EXPECT_FALSE(hud.upgradeTutorial->activeSelf());
    EXPECT_EQ(spy.calls.back(), "enable");
    // The hint comes back whenever money again exceeds the next pens price.
    game.Frames(1);
    EXPECT_TRUE(hud.upgradeTutorial->activeSelf());
}

// The name becomes the suffix of the generated test name, so it must be unique and made of
// letters, digits or underscores.
struct SpeedHintCase {
    const char* name;
    int speedLevel;
    bool hintShown;
};

class TutorialThirdPicture : public testing::TestWithParam<SpeedHintCase> {};

TEST_P(TutorialThirdPicture, SpeedHintOnlyUpToLevelOne) {
    GameHarness game;
    BootOnPicture(game, 2);
    PanelSpy spy;
    Upgrades& up = Upgrades::Instance();
    // With money far beyond the price, the level alone decides whether the hint appears.
    up.Speed.CurrentLevel = GetParam().speedLevel;
    game.Progress().Money = 1e12;
    game.FramesUntil([&] { return game.picture()->DrawTime > 5.0f; }, 400);
    game.Frames(2);
    // Checked for every level: from level two on the hint is withheld, but the track is still for
    // sale.
    EXPECT_TRUE(up.Speed.IsEnabled);
    EXPECT_FALSE(up.Pens.IsEnabled);
    EXPECT_EQ(game.hud()->upgradeTutorial->activeSelf(), GetParam().hintShown);
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialThirdPicture,
                         testing::Values(SpeedHintCase{"LevelZero", 0, true},
                                         SpeedHintCase{"LevelOne", 1, true},
                                         SpeedHintCase{"LevelTwo", 2, false},
                                         SpeedHintCase{"LevelFive", 5, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct CompletedCase {
    const char* name;
    int levelAfterPurchase;
    bool popup;
};

class TutorialCompletedPopup : public testing::TestWithParam<CompletedCase> {};

TEST_P(TutorialCompletedPopup, ShownOnlyWhenTheSpeedHintBringsTheTrackToExactlyLevelTwo) {
    GameHarness game;
    BootOnPicture(game, 2);
    PanelSpy spy;
    HUD& hud = *game.hud();
    game.Progress().Money = 1e12;
    // Waits for the hint itself, since the completion handler below is meant to run while it is
    // up.
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 600);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf());
    // Stands in for the purchase. Level 3 ends the hint just as level 2 does, but brings no popup,
    // so the condition is equality and not "at least two".
    Upgrades::Instance().Speed.CurrentLevel = GetParam().levelAfterPurchase;
    game.controller()->OnSpeedUpgradeTutorialCompleted();
    EXPECT_FALSE(hud.upgradeTutorial->activeSelf());
    engine::Node* popup = hud.tutorialCompleted->node();
    EXPECT_EQ(popup->activeSelf(), GetParam().popup);
    if (!GetParam().popup)
        return;
    // Read before another frame runs: the content starts at zero scale and the show animation has
    // yet to enlarge it.
    EXPECT_EQ(popup->Find("Content")->localScale(), Vec3::Zero());
    EXPECT_EQ(hud.tutorialCompleted->GetCurrentStateName(), "popup_show");
    game.Seconds(0.6f);
    EXPECT_EQ(spy.calls.back(), "effect:Confetti");
    EXPECT_TRUE(game.controller()->DoNotDraw) << "the popup suspends drawing";

    game.controller()->OnCompleteTutorialClosed();
    EXPECT_EQ(hud.tutorialCompleted->GetCurrentStateName(), "popup_hide");
    // The popup stays active while it is hiding: it is still there after 0.45 s and gone after
    // 0.55 s.
    game.Seconds(0.45f);
    EXPECT_TRUE(popup->activeSelf());
    game.Seconds(0.1f);
    EXPECT_FALSE(popup->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialCompletedPopup,
                         testing::Values(CompletedCase{"ExactlyTwo", 2, true},
                                         CompletedCase{"Three", 3, false},
                                         CompletedCase{"One", 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TutorialLaterPictures, EveryTrackIsForSale) {
    GameHarness game;
    BootOnPicture(game, 3);
    game.Frames(2);
    Upgrades& u = Upgrades::Instance();
    // The tracks have different types, so each is cast to the common base to fit one initializer
    // list.
    for (Upgrade* t : {static_cast<Upgrade*>(&u.Pens), static_cast<Upgrade*>(&u.Speed),
                       static_cast<Upgrade*>(&u.Width), static_cast<Upgrade*>(&u.Reward),
                       static_cast<Upgrade*>(&u.Sell), static_cast<Upgrade*>(&u.Offline)})
        EXPECT_TRUE(t->IsEnabled);
}

}  // namespace
}  // namespace facet::test
