// The cross-promotion widget's place in the real scene: in the offline popup's reserved spot,
// wired to its icon, text and four animators, and hidden while no promotion arrived.

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "host/promote_qv_manager.h"
#include "support/game_harness.h"

namespace facet::test {
namespace {

constexpr const char* kWidget = "HUD/Popups/AwayPopup/Content/CrossPromoPlaceholder/PromoteQV";

TEST(CrossPromotionInGame, SitsInTheAwayPopupWiredUpAndHiddenWithoutAPromotion) {
    GameHarness game;
    game.Boot();
    game.Frames(30);
    engine::Node* root = game.Find(kWidget);
    ASSERT_NE(root, nullptr);
    const auto* widget = root->GetComponent<PromoteQVManager>();
    ASSERT_NE(widget, nullptr);
    EXPECT_NE(widget->IconImg, nullptr);
    EXPECT_NE(widget->ContentText, nullptr);
    for (const engine::Animator* animator :
         {widget->BackModelsAnimation, widget->BorderModelsAnimation,
          widget->IconModelsAnimation, widget->ContentModelsAnimation})
        EXPECT_NE(animator, nullptr);
    ASSERT_GT(root->childCount(), 0);
    EXPECT_EQ(root->GetChild(0)->name(), "Content");
    EXPECT_FALSE(root->GetChild(0)->activeSelf());
}

}  // namespace
}  // namespace facet::test
