// The first minutes as the screen tells them: on the first picture the strip says when upgrades
// open, a track closed by the tutorial shows a padlock while one the player cannot afford only
// dims, the upgrade hint's line stays on the screen, and on the third picture the speed hint's
// second showing asks for one more purchase.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/core/rect.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "support/game_harness.h"
#include "ui/common/text_keys.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/hud/upgrades_panel.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

// Starts the game with the picture at index as the next to draw: selling 0 to index - 1 leaves it
// the first unsold one. Progress and money are set before Boot so that the game starts with them.
// The function returns void because gtest's fatal assertions need that.
void BootOnPicture(GameHarness& game, int index, double money) {
    for (int i = 0; i < index; ++i)
        Chapters::Instance().AllPictures[static_cast<size_t>(i)]->Sold();
    // These two tutorials are marked as seen so that they don't run in the middle of a test about
    // upgrades.
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    game.Progress().Money = money;
    game.Boot();
    game.Frames(2);
    // The start page comes up once something has been sold, so on picture 0 there is nothing to
    // tap away.
    if (index > 0) {
        ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    }
    game.Frames(2);
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, index);
}

TEST(FirstMinutes, TheFirstPictureSaysWhenUpgradesOpenAndShowsItsTracksLocked) {
    GameHarness game;
    BootOnPicture(game, 0, 240.0);
    EXPECT_TRUE(game.Find(std::string(hud_nodes::kUpgradesPanelPath) + "/" + hud_nodes::kLockedNote)
                    ->activeSelf());
    EXPECT_TRUE(
        game.Find(std::string(hud_nodes::kPensUpgradePath) + "/" + hud_nodes::kLock)->activeSelf());
    // The padlock takes the coin's place; the two are not shown together.
    EXPECT_FALSE(
        game.Find(std::string(hud_nodes::kPensUpgradePath) + "/" + hud_nodes::kCoin)->activeSelf());
}

TEST(FirstMinutes, AnUnaffordableTrackKeepsItsCoinAndOnlyDims) {
    GameHarness game;
    // Index 3 is past the tutorial's closed tracks, so with no money the price is the one thing
    // that holds the purchase back.
    BootOnPicture(game, 3, 0.0);
    game.Frames(2);
    EXPECT_FALSE(
        game.Find(std::string(hud_nodes::kUpgradesPanelPath) + "/" + hud_nodes::kLockedNote)
            ->activeSelf());
    engine::Node* button = game.Find(hud_nodes::kPensUpgradePath);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(button->Find("Lock")->activeSelf());
    EXPECT_TRUE(button->Find("Coin")->activeSelf());
}

TEST(FirstMinutes, TheSecondShowingOfTheSpeedHintAsksForOneMoreAndItsLineStaysOnScreen) {
    GameHarness game;
    // Index 2 is the third picture, and the huge sum rules out a lack of money as the reason for
    // anything seen here.
    BootOnPicture(game, 2, 1e9);
    HUD& hud = *game.hud();
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 600);
    // FramesUntil gives up after its frame limit, so the condition is asserted again before the
    // test goes on.
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf());
    game.Frames(2);
    auto* text =
        game.Find(popup_nodes::kUpgradeTutorialTextPath)->GetComponent<engine::LocalizedLabel>();
    EXPECT_EQ(text->key(), ui::text_keys::kTutorialUpgrade);
    const std::optional<engine::Rect> pill =
        game.game().ScreenRectOf(popup_nodes::kUpgradeTutorialPillPath);
    ASSERT_TRUE(pill.has_value());
    // Just the horizontal extent is checked: a line too long for the window would stick out at the
    // left or right.
    EXPECT_GE(pill->x, 0.0f);
    EXPECT_LE(pill->x + pill->width, static_cast<float>(game.game().options().width));

    ASSERT_TRUE(game.Tap(hud_nodes::kSpeedUpgradePath));
    // One purchase was made, yet the hint returns below, so a single level is not enough to
    // satisfy its rule.
    EXPECT_EQ(Upgrades::Instance().Speed.CurrentLevel, 1);
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 60);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf()) << "the rule asks for a second purchase";
    // The same label component is reused with another key, which is why the pointer taken at the
    // first showing still serves.
    EXPECT_EQ(text->key(), ui::text_keys::kTutorialUpgradeAgain);
}

}  // namespace
}  // namespace facet::test
