// The upgrades strip in the real scene: its buttons bound to the purchases, and the strip gone
// while the sell screen is up.

#include <gtest/gtest.h>

#include "catalogue/chapters.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "progress/user_progress.h"
#include "selling/sell_picture.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/hud/upgrades_panel.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

class UpgradesInGameTest : public testing::Test {
  protected:
    void BootOnFourthPicture() {
        Chapters& chapters = Chapters::Instance();
        // Three pictures are sold before Boot, so the game opens on the fourth.
        for (size_t i = 0; i < 3; ++i)
            chapters.AllPictures[i]->Sold();
        game.Boot();
        game.Frames(2);
        // The start page is tapped away only if it is up, since otherwise the tap would have
        // nothing to dismiss.
        if (game.Find(popup_nodes::kStartPagePath)->activeSelf())
            game.Tap(popup_nodes::kStartPageTapAreaPath);
        game.Frames(2);
    }
    UpgradesPanel* panel() const { return game.hud()->upgradesPanel; }

    GameHarness game;
};

TEST_F(UpgradesInGameTest, TappingABuyButtonBuysTheLevelAndSavesIt) {
    BootOnFourthPicture();
    Upgrade& pens = Upgrades::Instance().Pens;
    UserProgress::Instance().Money = static_cast<double>(pens.getNextLevelPrice());
    // The button's state follows the money on the next frame, so one is run before it is checked
    // and tapped.
    game.Frames(1);
    ASSERT_TRUE(panel()->pensUpgradeButton->interactable());
    ASSERT_TRUE(game.Tap(hud_nodes::kPensUpgradePath));
    EXPECT_EQ(pens.CurrentLevel, 1);
    // Less than one whole unit, not exactly zero, is asked for, as the real game runs between
    // setting the money and reading it.
    EXPECT_LT(UserProgress::Instance().Money, 1.0);
    // The level must reach the player's record as well as the Upgrade object.
    EXPECT_EQ(UserProgress::Instance().PenLevel, 1);
}

TEST_F(UpgradesInGameTest, TheStripLeavesForTheSellScreenAndComesBackAfterTheSale) {
    BootOnFourthPicture();
    game.picture()->debugOnlyFinish();
    game.Frames(3);
    EXPECT_FALSE(panel()->node()->activeInHierarchy());
    SellPicture* sell = game.hud()->sellPicture;
    // The sale is made only once the sell screen accepts touches; the wait is limited to 600
    // frames.
    game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600);
    sell->OnSellPicture();
    // The strip is checked after the sell screen has switched itself off, not right after the sale
    // call.
    game.FramesUntil([sell] { return !sell->node()->activeSelf(); }, 1200);
    EXPECT_TRUE(panel()->node()->activeInHierarchy());
}

}  // namespace
}  // namespace facet::test
