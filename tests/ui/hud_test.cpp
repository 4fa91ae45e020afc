/*
 * Tests the HUD in a booted game: the rule for tall screens, the layout shifts that follow from
 * it, the top buttons, the touch switch and the lookup of registered panels. The layout test boots
 * the game once per window size and compares the anchored positions it copied out. The remaining
 * tests share a fixture that gets past the start page and clears the record of played sounds, so
 * the counts they check come from their own taps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_driver.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "game/scene_services.h"
#include "progress/analytics_progress.h"
#include "support/game_harness.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

// The test's own stand-ins for the sell screen's root and its coins block.
constexpr char kSellStandIn[] = "SellStandIn";
constexpr char kStandInCoins[] = "Coins";

using engine::Vec2;

struct ScreenCase {
    const char* name;
    int width;
    int height;
    bool tall;
};

class HudTallScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(HudTallScreen, IsTallAboveARatioOfOnePointEight) {
    EXPECT_EQ(HUD::IsTallScreen(GetParam().width, GetParam().height), GetParam().tall);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudTallScreen,
                         testing::Values(ScreenCase{"Ratio2", 1080, 2160, true},
                                         ScreenCase{"Ratio178", 1080, 1920, false},
                                         ScreenCase{"Exactly18", 1000, 1800, false},
                                         ScreenCase{"Landscape", 1920, 1080, false},
                                         ScreenCase{"NoWidth", 0, 100, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// What is kept of one boot. The default match of -1 lies outside the scaler's range of 0 to 1, so
// a value that was never filled in fails both comparisons.
struct Layout {
    bool tall = false;
    float match = -1.0f;
    Vec2 topPanel, help, chapters, tapToPlay, sellCoins, sellRoot;
};

// Boots a game in a window of the given size and copies the positions out, so nothing in the
// result refers to the game, which is destroyed on return.
Layout LayoutOn(int width, int height) {
    GameHarness::Options options;
    options.width = width;
    options.height = height;
    // Stand-ins for the sell screen's root and its coins block.
    options.scene.afterPanels = [](scene::BuildContext& ctx) {
        engine::Node* root = scene::ui::Rect(ctx.popupsLayer, kSellStandIn,
                                             scene::ui::Place::At({0.5f, 0.5f}, {0, 0}, {10, 10}));
        ctx.hud->sellPictureRoot = root;
        ctx.hud->sellCoinsAndCrystals = scene::ui::Rect(
            root, kStandInCoins, scene::ui::Place::At({0.5f, 1.0f}, {0, -100}, {10, 10}));
    };
    GameHarness game(options);
    game.Boot();
    game.Frames(1);
    Layout l;
    l.tall = game.hud()->IsIPnoneX;
    l.match =
        game.Find(hud_nodes::kCanvas)->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight;
    // Anchored positions are relative to the anchor, so the difference between two window sizes is
    // the shift alone and not the change of the window.
    auto at = [&](const char* path) {
        return game.Find(path)->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    l.topPanel = at(hud_nodes::kTopPanelPath);
    l.help = at(hud_nodes::kHelpButtonPath);
    l.chapters = at(hud_nodes::kChaptersButtonPath);
    l.tapToPlay = at(popup_nodes::kTapToPlayPath);
    l.sellRoot = at(engine::JoinPath(hud_nodes::kPopupsPath, kSellStandIn));
    l.sellCoins = at(engine::JoinPath(hud_nodes::kPopupsPath, kSellStandIn, kStandInCoins));
    return l;
}

TEST(HudLayout, TallScreensMoveTheTopUpAndTheTapToPlayDownBySeventy) {
    const Layout normal = LayoutOn(1080, 1920);
    const Layout tall = LayoutOn(1080, 2160);
    EXPECT_FALSE(normal.tall);
    EXPECT_TRUE(tall.tall);
    EXPECT_EQ(normal.match, 1.0f) << "ordinary screens match the height";
    EXPECT_EQ(tall.match, 0.0f) << "tall screens match the width";
    EXPECT_EQ(tall.topPanel - normal.topPanel, (Vec2{0, 70}));
    EXPECT_EQ(tall.help - normal.help, (Vec2{0, 70}));
    EXPECT_EQ(tall.chapters - normal.chapters, (Vec2{0, 70}));
    EXPECT_EQ(tall.tapToPlay - normal.tapToPlay, (Vec2{0, -70}));
    EXPECT_EQ(tall.sellRoot - normal.sellRoot, (Vec2{0, -70}));
    // The block is a child of the sell root, which itself went down by 70. Moving up twice by 70
    // therefore leaves it 140 - 70 = 70 higher on the screen, in step with the top panel.
    EXPECT_EQ(tall.sellCoins - normal.sellCoins, (Vec2{0, 140})) << "listed twice on purpose";
}

class HudTest : public testing::Test {
  protected:
    // A sold picture makes the start page appear, and the tap dismisses it so that the buttons can
    // be reached. The sounds are cleared last, or those of the boot and this tap would be counted
    // too. EXPECT is used because gtest's fatal assertions can't be used in a constructor.
    HudTest() {
        game_.Progress().TapToSpeedUpTutorialShown(true);
        game_.Progress().SwipeToRotateTutorialShown(true);
        game_.Progress().incrementSoldCount("origami");
        game_.Boot();
        game_.Frames(1);
        EXPECT_TRUE(game_.Tap(popup_nodes::kStartPageTapAreaPath));
        engine::Audio::Silent()->ClearPlays();
    }
    // Counts the played clips whose name contains the fragment; a clip played twice counts twice.
    int Plays(const std::string& fragment) const {
        int n = 0;
        for (const std::string& clip : engine::Audio::Silent()->PlayedClips())
            n += clip.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    GameHarness game_;
};

TEST_F(HudTest, HelpButtonOpensTheHelpWithASoundAndATapOnItClosesIt) {
    HUD& hud = *game_.hud();
    ASSERT_FALSE(hud.help->activeSelf());
    ASSERT_TRUE(game_.Tap(hud_nodes::kHelpButtonPath));
    EXPECT_TRUE(hud.help->activeSelf());
    EXPECT_EQ(Plays("back"), 1);
    EXPECT_TRUE(game_.controller() != nullptr);
    ASSERT_TRUE(game_.Tap(popup_nodes::kHelpShadePath));
    EXPECT_FALSE(hud.help->activeSelf());
    // The count covers both taps, so staying at 1 means the second one added nothing.
    EXPECT_EQ(Plays("back"), 1) << "closing is silent";
}

TEST_F(HudTest, ChaptersButtonOpensTheChaptersAndCountsTheUse) {
    int shown = 0;
    // The hook is replaced after the boot, so the tap raises a counter instead of opening the real
    // screen.
    SceneServices::Current().chaptersShow = [&shown] { ++shown; };
    // The counter is compared with its earlier value, so the test does not rely on it starting at
    // zero.
    const int64_t before = AnalyticsProgress::Instance().ChapterButtonUseNumber();
    ASSERT_TRUE(game_.Tap(hud_nodes::kChaptersButtonPath));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(AnalyticsProgress::Instance().ChapterButtonUseNumber(), before + 1);
    EXPECT_EQ(Plays("back"), 1);
}

TEST_F(HudTest, WithTouchesOffNoButtonReacts) {
    HUD& hud = *game_.hud();
    hud.DisableTouches();
    EXPECT_FALSE(hud.TouchesEnabled());
    // The tap's result is ignored, since what matters is that the help stays closed. The same tap
    // opens it once touches are back, which shows that it was aimed at the right place.
    game_.Tap(hud_nodes::kHelpButtonPath);
    EXPECT_FALSE(hud.help->activeSelf());
    hud.EnableTouches();
    game_.Tap(hud_nodes::kHelpButtonPath);
    EXPECT_TRUE(hud.help->activeSelf());
}

TEST_F(HudTest, RegisteredPanelsCountAsUpOnlyWhileTheirNodeIsActive) {
    HUD& hud = *game_.hud();
    EXPECT_FALSE(hud.IsUp(hud.awayPopup)) << "a panel not in the scene is never up";
    // Panels are looked up by address, so any pointer can be asked about and an unknown one simply
    // gives false.
    EXPECT_FALSE(hud.IsUp(static_cast<const void*>(&hud))) << "nor is an unregistered one";
    ASSERT_NE(hud.startPage, nullptr);
    EXPECT_FALSE(hud.IsUp(hud.startPage));
    // The start page is still registered after its dismissal, but inactive. Switching its node on
    // is enough to make it count as up, so no separate flag has to be kept in step.
    hud.NodeOf(hud.startPage)->SetActive(true);
    EXPECT_TRUE(hud.IsUp(hud.startPage));
}

}  // namespace
}  // namespace facet::test
