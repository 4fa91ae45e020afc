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
#include "ui/hud.h"
#include "ui/text_keys.h"
#include "ui/upgrades_panel.h"

namespace facet::test {
namespace {

constexpr const char* kStrip = "HUD/DrawUI/UpgradesPanel";
constexpr const char* kPensButton = "HUD/DrawUI/UpgradesPanel/Viewport/Content/Pens/Button";

void BootOnPicture(GameHarness& game, int index, double money) {
    for (int i = 0; i < index; ++i)
        Chapters::Instance().AllPictures[static_cast<size_t>(i)]->Sold();
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    game.Progress().Money = money;
    game.Boot();
    game.Frames(2);
    if (index > 0) {
        ASSERT_TRUE(game.Tap("HUD/Popups/StartPage/TapArea"));
    }
    game.Frames(2);
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, index);
}

TEST(FirstMinutes, TheFirstPictureSaysWhenUpgradesOpenAndShowsItsTracksLocked) {
    GameHarness game;
    BootOnPicture(game, 0, 240.0);
    EXPECT_TRUE(game.Find(std::string(kStrip) + "/LockedNote")->activeSelf());
    EXPECT_TRUE(game.Find(std::string(kPensButton) + "/Lock")->activeSelf());
    EXPECT_FALSE(game.Find(std::string(kPensButton) + "/Coin")->activeSelf());
}

TEST(FirstMinutes, AnUnaffordableTrackKeepsItsCoinAndOnlyDims) {
    GameHarness game;
    BootOnPicture(game, 3, 0.0);
    game.Frames(2);
    EXPECT_FALSE(game.Find(std::string(kStrip) + "/LockedNote")->activeSelf());
    engine::Node* button = game.Find(kPensButton);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(button->Find("Lock")->activeSelf());
    EXPECT_TRUE(button->Find("Coin")->activeSelf());
}

TEST(FirstMinutes, TheSecondShowingOfTheSpeedHintAsksForOneMoreAndItsLineStaysOnScreen) {
    GameHarness game;
    BootOnPicture(game, 2, 1e9);
    HUD& hud = *game.hud();
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 600);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf());
    game.Frames(2);
    auto* text =
        game.Find("HUD/Popups/UpgradeTutorial/Pill/Text")->GetComponent<engine::LocalizedLabel>();
    EXPECT_EQ(text->key(), ui::text_keys::kTutorialUpgrade);
    const std::optional<engine::Rect> pill =
        game.game().ScreenRectOf("HUD/Popups/UpgradeTutorial/Pill");
    ASSERT_TRUE(pill.has_value());
    EXPECT_GE(pill->x, 0.0f);
    EXPECT_LE(pill->x + pill->width, static_cast<float>(game.game().options().width));

    ASSERT_TRUE(game.Tap("HUD/DrawUI/UpgradesPanel/Viewport/Content/Speed/Button"));
    EXPECT_EQ(Upgrades::Instance().Speed.CurrentLevel, 1);
    game.FramesUntil([&] { return hud.upgradeTutorial->activeSelf(); }, 60);
    ASSERT_TRUE(hud.upgradeTutorial->activeSelf()) << "the rule asks for a second purchase";
    EXPECT_EQ(text->key(), ui::text_keys::kTutorialUpgradeAgain);
}

}  // namespace
}  // namespace facet::test
