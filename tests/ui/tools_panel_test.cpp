/*
 * Drives the tools panel with its pens and pigments tabs, and the shop it hands over to, through
 * the same handlers the buttons call. The fixture builds both panels by hand under one layer and
 * registers them in the HUD. The tests then open tabs, unlock pigments and read the result from
 * node activity, texts and the shared player records. The pigment icons are made when their tab
 * first starts, so a test that needs one opens the tab and runs a frame before looking it up.
 */
#include "ui/tools/tools_panel.h"

#include "catalogue/pigment_decorator.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/ui/text.h"
#include "ui/common/pigment_icon.h"
#include "ui/shop/shop_panel.h"
#include "ui/tools/pens_tab.h"
#include "ui/tools/pigments_tab.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

// Gives the node an animator that knows the named states, each with an empty clip, so the panels
// can ask for them without real animation data.
engine::Animator* AnimatorWith(engine::Node* node, std::initializer_list<const char*> states) {
    auto* animator = node->AddComponent<engine::Animator>();
    for (const char* state : states)
        animator->AddState(state, std::make_shared<engine::AnimationClip>());
    return animator;
}

class ToolsPanelTest : public test::UiWorldTest {
  protected:
    // Builds the nodes by the names and fields the panels use, then runs one frame at the end,
    // once everything is wired and registered.
    ToolsPanelTest() {
        engine::Node* layer = Node("Panels");
        engine::Node* root = Node("ToolsPanel", layer);
        Node("TopPanelBg", layer);
        AnimatorWith(root, {"tools_rest", "tools_show", "tools_hide"});
        Node("TouchToCloseArea", root)->SetActive(false);
        panel_ = root->AddComponent<ToolsPanel>();
        panel_->icon = Node("Icon");
        panel_->iconOpened = Node("IconOpened");
        panel_->pens = Node("PensTab", root)->AddComponent<PensTab>();
        engine::Node* pigmentsNode = Node("PigmentsTab", root);
        pigments_ = pigmentsNode->AddComponent<PigmentsTab>();
        pigments_->pigmentsCount = Node("Count", pigmentsNode)->AddComponent<engine::Text>();
        pigments_->PigmentsGrid = Node("Grid", pigmentsNode);
        // The grid begins with this one icon. The listing test expects exactly as many children as
        // there are pigments, so it must not remain as an extra entry.
        Node("Pigment", pigments_->PigmentsGrid)->AddComponent<PigmentIcon>();
        pigments_->UnlockedPigmentEffect = Node("Effect", pigmentsNode);
        panel_->pigments = pigments_;
        hud().Register(hud().toolsPanel, panel_);

        engine::Node* shopNode = Node("ShopPanel", layer);
        AnimatorWith(shopNode, {"shop_rest", "shop_show", "shop_hide", "notification"});
        shop_ = shopNode->AddComponent<ShopPanel>();
        hud().Register(hud().shopPanel, shop_);
        Frames(1);
    }
    ToolsPanel& panel() { return *panel_; }
    PigmentsTab& pigments() { return *pigments_; }
    ShopPanel& shop() { return *shop_; }
    // Finds an icon by its node name, which is the pigment's Name; before the grid is built there
    // is nothing to find.
    PigmentIcon* IconOf(const PigmentDecorator& pigment) {
        return pigments_->PigmentsGrid->FindDeepChildOfType<PigmentIcon>(pigment.Name);
    }

  private:
    ToolsPanel* panel_ = nullptr;
    PigmentsTab* pigments_ = nullptr;
    ShopPanel* shop_ = nullptr;
};

TEST_F(ToolsPanelTest, StartsClosedOnThePensTab) {
    EXPECT_FALSE(panel().isOpen());
    EXPECT_TRUE(panel().pens->node()->activeSelf());
    EXPECT_FALSE(pigments().node()->activeSelf());
    EXPECT_EQ(panel().currentTab, panel().pens->node());
}

TEST_F(ToolsPanelTest, OpenAndCloseSwapTheButtonLooksAndTheCloseArea) {
    panel().OnOpenClick();
    EXPECT_TRUE(panel().isOpen());
    EXPECT_FALSE(panel().icon->activeSelf());
    EXPECT_TRUE(panel().iconOpened->activeSelf());
    EXPECT_TRUE(panel().node()->Find("TouchToCloseArea")->activeSelf());
    EXPECT_EQ(AnalyticsProgress::Instance().ItemsButtonUseNumber(), 1);
    // A repeated open must change nothing; the count of 1 checked at the end shows that neither
    // this call nor closing counts as another use of the button.
    panel().Open();  // already open
    EXPECT_TRUE(panel().isOpen());
    panel().OnCloseClick();
    EXPECT_FALSE(panel().isOpen());
    EXPECT_TRUE(panel().icon->activeSelf());
    EXPECT_FALSE(panel().node()->Find("TouchToCloseArea")->activeSelf());
    EXPECT_EQ(AnalyticsProgress::Instance().ItemsButtonUseNumber(), 1);
}

TEST_F(ToolsPanelTest, ThePigmentsTabListsEveryPigmentAndCountsTheUnlockedOnes) {
    panel().OpenPigments();
    Frames(1);
    const auto& all = Decorators::Instance().Pigments;
    EXPECT_EQ(pigments().PigmentsGrid->childCount(), all.size());
    EXPECT_NE(IconOf(*all.back()), nullptr);
    // The player record is fresh, so no pigment is unlocked and the count starts at zero.
    EXPECT_EQ(pigments().pigmentsCount->text(), "0 / " + std::to_string(all.size()));
}

TEST_F(ToolsPanelTest, ShortOfCrystalsTheUnlockSendsThePlayerToTheShop) {
    panel().Open();
    panel().OpenPigments();
    Frames(1);
    PigmentDecorator& pigment = *Decorators::Instance().Pigments[0];
    // One crystal short of the price, the nearest amount that must still be refused.
    UserProgress::Instance().CrystalsCount(pigment.DiamondPrice - 1);
    IconOf(pigment)->OnUnlockWithCrystals();
    EXPECT_FALSE(panel().isOpen());
    EXPECT_TRUE(shop().isOpen());
    // Refusal leaves the crystals untouched: the tools panel closes, the shop opens and the
    // pigment stays locked.
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), pigment.DiamondPrice - 1);
    EXPECT_FALSE(pigment.IsUnlocked());
}

TEST_F(ToolsPanelTest, EnoughCrystalsBuyThePigment) {
    panel().OpenPigments();
    Frames(1);
    PigmentDecorator& pigment = *Decorators::Instance().Pigments[0];
    // Exactly the price is enough and leaves zero, which fixes the comparison as "at least the
    // price".
    UserProgress::Instance().CrystalsCount(pigment.DiamondPrice);
    IconOf(pigment)->OnUnlockWithCrystals();
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), 0);
    EXPECT_TRUE(pigment.IsUnlocked());
    EXPECT_FALSE(shop().isOpen());
}

TEST_F(ToolsPanelTest, AnUnlockedPigmentIsMarkedInTheGrid) {
    panel().OpenPigments();
    Frames(1);  // the grid is built when the tab first starts
    PigmentDecorator& pigment = *Decorators::Instance().Pigments[2];
    pigment.ForceUnlock();
    panel().ShowPigmentUnlock(&pigment);
    EXPECT_TRUE(pigments().node()->activeSelf());
    EXPECT_TRUE(pigments().UnlockedPigmentEffect->activeSelf());
}

TEST_F(ToolsPanelTest, APigmentMissingFromTheGridLeavesTheEffectAlone) {
    // This pigment lives only in the test and is not in the catalogue list, so no icon carries its
    // name.
    PigmentDecorator stray("not_in_the_grid", 1, 1.0f, 2.0f, 10);
    stray.CurrentPieces = 1;
    // A catalogue pigment is unlocked too, so the effect would also be wrong if it appeared for
    // that one instead of the stray.
    Decorators::Instance().Pigments[0]->ForceUnlock();
    panel().ShowPigmentUnlock(&stray);
    EXPECT_FALSE(pigments().UnlockedPigmentEffect->activeSelf());
}

}  // namespace
}  // namespace facet
