// One thing in front at a time: a picture that finishes while a slide-in panel is open brings
// the sell screen with the panel closed, so the strip and the buttons are never drawn over a
// panel that still takes taps; and no picture finishes under a reward or help card.

#include <gtest/gtest.h>

#include <string>

#include "catalogue/chapters.h"
#include "catalogue/decorators.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "progress/user_progress.h"
#include "selling/reward_popup.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/popups/popup_nodes.h"
#include "ui/settings/settings_panel.h"
#include "ui/settings/settings_panel_nodes.h"
#include "ui/shop/shop_panel.h"
#include "ui/shop/shop_panel_nodes.h"
#include "ui/tools/tools_panel.h"
#include "ui/tools/tools_panel_nodes.h"

namespace facet::test {
namespace {

struct PanelCase {
    const char* name;
    const char* button;
    bool (*isOpen)(const HUD&);
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name;
}

const PanelCase kPanels[] = {
    {"Tools", hud_nodes::kToolsButtonPath, [](const HUD& h) { return h.toolsPanel->isOpen(); }},
    {"Settings", hud_nodes::kSettingsButtonPath,
     [](const HUD& h) { return h.settingsPanel->IsOpen; }},
    {"Shop", hud_nodes::kShopButtonPath, [](const HUD& h) { return h.shopPanel->isOpen(); }},
};

class OneThingInFront : public testing::Test {
  protected:
    // A player past the tutorials, drawing the fourth picture.
    void BootDrawing() {
        Chapters& chapters = Chapters::Instance();
        for (int i = 0; i < 3; ++i)
            chapters.AllPictures[static_cast<size_t>(i)]->Sold();
        UserProgress& progress = game.Progress();
        progress.TapToSpeedUpTutorialShown(true);
        progress.SwipeToRotateTutorialShown(true);
        game.Boot();
        game.Frames(2);
        if (game.Find(popup_nodes::kStartPagePath)->activeSelf())
            game.Tap(popup_nodes::kStartPageTapAreaPath);
        game.Seconds(1.0f);
        ASSERT_EQ(game.picture()->drawMode, PolyPicture::Mode::DrawMode);
    }
    SellPicture* sell() const { return game.hud()->sellPicture; }

    GameHarness game;
};

class PanelAtCompletion : public OneThingInFront, public testing::WithParamInterface<PanelCase> {};

TEST_P(PanelAtCompletion, TheSellScreenClosesThePanelAndTakesTheTaps) {
    BootDrawing();
    const PanelCase& panel = GetParam();
    ASSERT_TRUE(game.Tap(panel.button));
    game.Seconds(0.6f);
    ASSERT_TRUE(panel.isOpen(*game.hud()));

    game.picture()->debugOnlyFinish();
    ASSERT_LT(game.FramesUntil([this] { return sell()->node()->activeSelf(); }, 30), 30);
    EXPECT_FALSE(panel.isOpen(*game.hud())) << "the panel closes as the sell screen comes";
    ASSERT_LT(game.FramesUntil([this] { return sell()->AllowTouchRotation; }, 600), 600);
    game.Seconds(1.0f);  // the buttons have risen into place, the panel has slid away
    EXPECT_FALSE(panel.isOpen(*game.hud()));
    for (const char* area : {tools_panel_nodes::kTouchToCloseAreaPath.c_str(),
                             settings_panel_nodes::kTouchToCloseAreaPath.c_str(),
                             shop_panel_nodes::kTouchToCloseAreaPath.c_str()})
        if (engine::Node* n = game.Find(area)) {
            EXPECT_FALSE(n->activeSelf()) << area;
        }

    // The sell button is what a tap on it reaches.
    const PictureDef* sold = game.picture()->PicDef;
    ASSERT_TRUE(game.Tap(sell_screen_nodes::kSellPath));
    game.Frames(2);
    EXPECT_TRUE(sold->IsSold);
}

INSTANTIATE_TEST_SUITE_P(EachPanel, PanelAtCompletion, testing::ValuesIn(kPanels),
                         [](const testing::TestParamInfo<PanelCase>& param) {
                             return std::string(param.param.name);
                         });

// A pigment bought with crystals while drawing shows its reward card; drawing waits for it, so
// the picture cannot finish and bring the sell screen under the card and over the tools panel.
TEST_F(OneThingInFront, DrawingWaitsWhileARewardOrTheHelpCardIsUp) {
    BootDrawing();
    PolyPicture& picture = *game.picture();
    PigmentDecorator& pigment = *Decorators::Instance().Pigments[0];
    pigment.ForceUnlock();
    game.hud()->rewardPopup->ShowPigmentReward(&pigment, false, {});
    game.Frames(2);
    const float before = picture.DrawTime;
    game.Seconds(2.0f);
    EXPECT_FLOAT_EQ(picture.DrawTime, before) << "drawing stands still under the reward card";
    game.hud()->rewardPopup->OnThanksClick();
    game.Seconds(1.0f);
    ASSERT_FALSE(game.hud()->rewardPopup->node()->activeSelf());
    game.Seconds(1.0f);
    EXPECT_GT(picture.DrawTime, before);

    ASSERT_TRUE(game.Tap(hud_nodes::kHelpButtonPath));
    ASSERT_TRUE(game.hud()->help->activeSelf());
    game.Frames(2);
    const float underHelp = picture.DrawTime;
    game.Seconds(2.0f);
    EXPECT_FLOAT_EQ(picture.DrawTime, underHelp) << "drawing stands still under the help card";
}

}  // namespace
}  // namespace facet::test
