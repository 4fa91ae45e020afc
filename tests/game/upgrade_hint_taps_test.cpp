// The upgrade hints of the second and third pictures end when the player taps the button they
// point at, and the speed purchase that reaches level two brings the tutorial-completed popup.

#include <gtest/gtest.h>

#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

// Needs an index of 1 or 2: the table names two pictures, and the start page is tapped
// unconditionally.
void BootOnPicture(GameHarness& game, int index) {
    static const char* kFirst[] = {"origami", "ship_origami"};
    for (int i = 0; i < index; ++i)
        game.Progress().incrementSoldCount(kFirst[i]);
    game.Boot();
    game.Frames(1);
    ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, index);
}

TEST(UpgradeHintTaps, TappingThePensButtonBuysALevelAndEndsTheHint) {
    GameHarness game;
    BootOnPicture(game, 1);
    HUD& hud = *game.hud();
    Upgrades& up = Upgrades::Instance();
    // One more than the price, because the hint appears only when the money exceeds it.
    game.Progress().Money = static_cast<double>(up.Pens.getNextLevelPrice()) + 1.0;
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 600);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf());
    const int level = up.Pens.CurrentLevel;
    // The tap goes through the button's node path, so it covers the way from the button to the
    // purchase and on to the end of the hint. No completion handler is called by hand.
    ASSERT_TRUE(game.Tap(hud_nodes::kPensUpgradePath));
    EXPECT_EQ(up.Pens.CurrentLevel, level + 1);
    EXPECT_FALSE(hud.upgradeTutorial->activeSelf());
}

TEST(UpgradeHintTaps, TappingTheSpeedButtonToLevelTwoEndsTheHintWithThePopup) {
    GameHarness game;
    BootOnPicture(game, 2);
    HUD& hud = *game.hud();
    Upgrades& up = Upgrades::Instance();
    // Level 1 is the highest level that still gets the hint, and a single purchase from there
    // lands on exactly 2, the level that opens the popup.
    up.Speed.CurrentLevel = 1;
    game.Progress().Money = 1e9;
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 600);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf());
    ASSERT_TRUE(game.Tap(hud_nodes::kSpeedUpgradePath));
    EXPECT_EQ(up.Speed.CurrentLevel, 2);
    EXPECT_FALSE(hud.upgradeTutorial->activeSelf());
    EXPECT_TRUE(hud.tutorialCompleted->node()->activeSelf());
}

}  // namespace
}  // namespace facet::test
