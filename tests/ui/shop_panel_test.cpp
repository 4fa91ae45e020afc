/*
 * Checks what the shop panel grants, when it opens or closes by itself, and when its badge shows.
 * The fixture builds the panel and its animator from bare nodes, and the tests call the purchase
 * handlers directly, so no store takes part. Results land in the shared progress, analytics and
 * pigment singletons, which the tests read back. Changes to the offers' look and to the badge are
 * read after a further frame, while the open state is read straight after the call.
 */
#include "ui/shop/shop_panel.h"

#include "catalogue/pigment_decorator.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/settings/settings_panel.h"
#include "ui_world_fixture.h"

namespace facet {
namespace {

class ShopPanelTest : public test::UiWorldTest {
  protected:
    ShopPanelTest() {
        engine::Node* layer = Node("Panels");
        engine::Node* root = Node("ShopPanel", layer);
        // Created after the panel under the same parent, which gives the test of the sibling order
        // something to compare with.
        Node("TopPanelBg", layer);
        auto* animator = root->AddComponent<engine::Animator>();
        // Clips without content: the states must exist by name, but no motion is checked.
        for (const char* state : {"shop_rest", "shop_show", "shop_hide", "notification"})
            animator->AddState(state, std::make_shared<engine::AnimationClip>());
        area_ = Node("TouchToCloseArea", root);
        area_->SetActive(false);
        shop_ = root->AddComponent<ShopPanel>();
        shop_->icon = Node("Icon");
        shop_->iconOpened = Node("IconOpened");
        shop_->superBundle = Node("SuperBundle")->AddComponent<engine::Image>();
        shop_->superBundle_title = Node("SuperBundleTitle")->AddComponent<engine::Text>();
        shop_->superBundle_buy = Node("SuperBundleBuy");
        shop_->noads = Node("NoAds")->AddComponent<engine::Image>();
        shop_->noads_buy = Node("NoAdsBuy");
        shop_->notification = Node("Badge");
        Frames(1);
    }
    ShopPanel& shop() { return *shop_; }
    engine::Node* area() { return area_; }

  private:
    ShopPanel* shop_ = nullptr;
    engine::Node* area_ = nullptr;
};

TEST_F(ShopPanelTest, APackRewardAddsItsCrystalsAndClosesTheOpenPanel) {
    UserProgress::Instance().CrystalsCount(100);
    shop().OnOpenClick();
    ASSERT_TRUE(shop().isOpen());
    EXPECT_TRUE(area()->activeSelf());
    shop().OnPack2Bought();
    // The 100 set at the start plus the pack's 720 makes 820, so the grant adds to the balance and
    // does not replace it.
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), 820);
    EXPECT_FALSE(shop().isOpen());
    EXPECT_FALSE(area()->activeSelf());
    EXPECT_TRUE(shop().icon->activeSelf());
    // The opening tap counts as one use; the close that came with the grant adds none.
    EXPECT_EQ(AnalyticsProgress::Instance().ShopButtonUseNumber(), 1);
}

TEST_F(ShopPanelTest, AGrantAfterClosingOpensThePanelAgain) {
    ASSERT_FALSE(shop().isOpen());
    // The same kind of grant that closed an open panel in the test before opens a closed one, so
    // the panel's state beforehand decides the outcome.
    shop().OnPack1Bought();
    EXPECT_EQ(UserProgress::Instance().CrystalsCount(), 240);
    EXPECT_TRUE(shop().isOpen());
}

TEST_F(ShopPanelTest, OpeningPutsThePanelUnderTheTopBarBackground) {
    shop().OnShowOrHide();
    engine::Node* bg = shop().node()->parent()->Find("TopPanelBg");
    // Not just somewhere below: the panel must sit directly before the background among the
    // siblings.
    EXPECT_EQ(shop().node()->GetSiblingIndex() + 1, bg->GetSiblingIndex());
}

TEST_F(ShopPanelTest, TheSuperBundleUnlocksItsPigmentsAndIsThenDimmed) {
    shop().OnSuperBundleBought();
    for (std::string_view name : ShopPanel::kSuperBundlePigments) {
        PigmentDecorator* pigment = Decorators::Instance().getPigmentByName(name);
        // A name absent from the catalogue ends the test here, before the null pointer is used.
        ASSERT_NE(pigment, nullptr) << name;
        EXPECT_TRUE(pigment->IsUnlocked()) << name;
    }
    // The dimming and the hidden buy button are checked after a frame has passed since the grant.
    Frames(1);
    EXPECT_FLOAT_EQ(shop().superBundle->color().a, 0.2f);
    EXPECT_FLOAT_EQ(shop().superBundle_title->color().a, 0.2f);
    EXPECT_FALSE(shop().superBundle_buy->activeSelf());
    // Buying the bundle leaves the separate no-ads offer on sale.
    EXPECT_TRUE(shop().noads_buy->activeSelf());
}

TEST_F(ShopPanelTest, TheBundleGrantLeavesThePanelAloneWhileSettingsAreOpen) {
    auto* settings = Node("Settings")->AddComponent<SettingsPanel>();
    // Set by hand, so this settings panel needs no animator or child nodes.
    settings->IsOpen = true;
    hud().Register(hud().settingsPanel, settings);
    shop().OnSuperBundleBought();
    EXPECT_FALSE(shop().isOpen());
}

TEST_F(ShopPanelTest, RemoveAdsDoesNothing) {
    shop().OnRemoveAds();
    Frames(1);
    EXPECT_FALSE(UserProgress::Instance().NoAds());
    EXPECT_FALSE(shop().isOpen());
    EXPECT_TRUE(shop().noads_buy->activeSelf());
}

TEST_F(ShopPanelTest, TheBadgeShowsUntilThePanelIsOpenedOnce) {
    // The first picture has index 0, which is not below a threshold of 0, so the badge is due at
    // once.
    AdsManager::Instance().config_no_ads_tutorial = 0;
    Frames(1);
    EXPECT_TRUE(shop().notification->activeSelf());
    shop().OnShowOrHide();
    EXPECT_TRUE(UserProgress::Instance().ShopTutorialShown());
    Frames(1);
    EXPECT_FALSE(shop().notification->activeSelf());
}

TEST_F(ShopPanelTest, TheBadgeWaitsForItsLevel) {
    // Without a picture the level is the first one (index 0), below the configured 3.
    AdsManager::Instance().config_no_ads_tutorial = 3;
    Frames(1);
    EXPECT_FALSE(shop().notification->activeSelf());
    shop().OnShowOrHide();
    // Opening the shop before the badge's level does not mark the badge as seen.
    EXPECT_FALSE(UserProgress::Instance().ShopTutorialShown());
}

}  // namespace
}  // namespace facet
