// The cross-promotion widget's place in the real scene: in the offline popup's reserved spot,
// wired to its icon, text and four animators, and hidden while no promotion arrived.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/core/rect.h"
#include "engine/scene/node.h"
#include "host/promote_qv_manager.h"
#include "selling/popup_nodes.h"
#include "support/game_harness.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

TEST(CrossPromotionInGame, SitsInTheAwayPopupWiredUpAndHiddenWithoutAPromotion) {
    GameHarness game;
    game.Boot();
    game.Frames(30);
    engine::Node* root = game.Find(selling_popup_nodes::kAwayPromotePath);
    ASSERT_NE(root, nullptr);
    const auto* widget = root->GetComponent<PromoteQVManager>();
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(widget->IconImg, nullptr);
    EXPECT_NE(widget->ContentText, nullptr);
    for (const engine::Animator* animator :
         {widget->BackModelsAnimation, widget->BorderModelsAnimation, widget->IconModelsAnimation,
          widget->ContentModelsAnimation})
        EXPECT_NE(animator, nullptr);
    ASSERT_GT(root->childCount(), 0);
    EXPECT_EQ(root->GetChild(0)->name(), "Content");
    EXPECT_FALSE(root->GetChild(0)->activeSelf());
}

// Once shown, the widget lies clear of the Welcome-back card and of the start page's "Tap to
// play" beneath the popup, in a phone's window and a tall one.
TEST(CrossPromotionInGame, AShownPromotionCoversNeitherTheCardNorTapToPlay) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{540, 1170}}) {
        SCOPED_TRACE(height);
        GameHarness::Options options;
        options.width = width;
        options.height = height;
        GameHarness game(options);
        Chapters::Instance().AllPictures.front()->Sold();  // the start page shows
        game.Boot();
        game.Frames(2);
        game.Find(selling_popup_nodes::kAwayPopupPath)->SetActive(true);
        game.Find(selling_popup_nodes::kAwayPromoteContentPath)->SetActive(true);
        game.Frames(1);
        const auto widget = game.game().ScreenRectOf(selling_popup_nodes::kAwayPromoteBackPath);
        const auto card = game.game().ScreenRectOf(selling_popup_nodes::kAwayPlatePath);
        const auto tap = game.game().ScreenRectOf(popup_nodes::kTapToPlayPath);
        ASSERT_TRUE(widget && card && tap);
        EXPECT_GE(widget->y, card->y + card->height) << "above the card, not on it";
        EXPECT_LE(widget->y + widget->height, static_cast<float>(height)) << "on the screen";
        EXPECT_GE(widget->y, tap->y + tap->height) << "clear of Tap to play";
    }
}

}  // namespace
}  // namespace facet::test
