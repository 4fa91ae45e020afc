/*
 * Checks the upgrades strip on its own: finding its elements, buying levels, saving them, running
 * the two boosters and obeying the tutorials. The fixture builds a bare node tree in the shape the
 * panel looks up, without the real scene. Tests set the money directly, call the panel's handlers
 * and compare the texts and buttons with the shared Upgrades and UserProgress. Button states are
 * read after a frame, because that is when the panel brings them up to date. Booster tests also
 * need a reported video reward before anything changes.
 */
#include "ui/hud/upgrades_panel.h"

#include <string>

#include "economy/upgrades.h"
#include "engine/core/number_format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "progress/record_saver.h"
#include "selling/panel_fixture.h"

namespace facet::test {
namespace {

// These are node names, part of the paths by which the panel finds its elements, so they must
// match the panel's spelling exactly.
constexpr const char* kTracks[] = {"Pens", "Speed", "Reward", "Width", "Sell", "Offline"};

// Adds the RectTransform along with the node, as the tree stands for interface elements.
engine::Node* Child(engine::Node* parent, const char* name) {
    engine::Node* n = parent->CreateChild(name);
    n->AddComponent<engine::RectTransform>();
    return n;
}

class UpgradesPanelTest : public PanelTest {
  protected:
    UpgradesPanelTest() {
        BuildScene([this](engine::World& w) {
            engine::Node* root = w.CreateNode("UpgradesPanel");
            root->AddComponent<engine::RectTransform>();
            root->AddComponent<engine::Image>();
            root->AddComponent<engine::ScrollRect>();
            engine::Node* content = Child(Child(root, "Viewport"), "Content");
            // Each track has a Value text beside a Button that holds its Price text.
            for (const char* track : kTracks) {
                engine::Node* item = Child(content, track);
                Child(item, "Value")->AddComponent<engine::Text>();
                engine::Node* button = Child(item, "Button");
                button->AddComponent<engine::Button>();
                Child(button, "Price")->AddComponent<engine::Text>();
            }
            // Boosters have no value or price of their own; their buttons hold the video icon and
            // the countdown instead.
            for (const char* booster : {"SpeedBoost", "MoneyBoost"}) {
                engine::Node* button = Child(Child(content, booster), "Button");
                button->AddComponent<engine::Button>();
                Child(button, "Icon")->AddComponent<engine::Image>();
                Child(button, "Counter")->AddComponent<engine::Text>();
            }
            // Added last, when the whole tree is already there for the panel to look its elements
            // up in.
            panel = root->AddComponent<UpgradesPanel>();
        });
    }

    static void SetMoney(double m) { UserProgress::Instance().Money = m; }

    UpgradesPanel* panel = nullptr;
};

TEST_F(UpgradesPanelTest, FindsEveryElementByItsPath) {
    EXPECT_NE(panel->pensValue, nullptr);
    EXPECT_NE(panel->offlineNextPrice, nullptr);
    EXPECT_NE(panel->sellUpgradeButton, nullptr);
    EXPECT_NE(panel->moneyBoosterCounter, nullptr);
    EXPECT_NE(panel->speedBoosterVideoIcon, nullptr);
    EXPECT_NE(panel->scrollRect, nullptr);
    EXPECT_EQ(panel->scroller->name(), "Content");
}

TEST_F(UpgradesPanelTest, ExactlyTheNextPriceEnablesTheButtonAndThePurchaseLeavesNothing) {
    Upgrade& pens = Upgrades::Instance().Pens;
    const float price = pens.getNextLevelPrice();
    // A hundredth below the price must leave the button disabled; the exact price, set next, must
    // enable it.
    SetMoney(static_cast<double>(price) - 0.01);
    Frames(1);
    EXPECT_FALSE(panel->pensUpgradeButton->interactable());
    SetMoney(static_cast<double>(price));
    Frames(1);
    EXPECT_TRUE(panel->pensUpgradeButton->interactable());
    panel->OnPenUpgrade();
    // Exact equality holds because the money was set from the same float price, so the subtraction
    // leaves no remainder.
    EXPECT_EQ(UserProgress::Instance().Money, 0.0);
    EXPECT_EQ(pens.CurrentLevel, 1);
    EXPECT_EQ(panel->pensValue->text(), pens.getCurrentValueString());
    EXPECT_EQ(panel->pensNextPrice->text(), pens.getNextLevelPriceString());
}

TEST_F(UpgradesPanelTest, AShortPurchaseTakesNothingButStillSavesTheLevel) {
    SetMoney(0.0);
    EXPECT_FALSE(panel->OnUpgrade(Upgrades::Instance().Width));
    // OnUpgrade reports the refusal, while the button's handler goes on to save even though
    // nothing was bought. The file checked below comes from that save.
    panel->OnWidthUpgrade();
    EXPECT_EQ(Upgrades::Instance().Width.CurrentLevel, 0);
    RecordSaver::Instance().Wait();  // the purchase's save is written off the frame
    EXPECT_TRUE(std::filesystem::exists(UserProgress::FilePath()));
}

TEST_F(UpgradesPanelTest, TheLastLevelShowsMaxAndStaysDisabled) {
    Upgrade& speed = Upgrades::Instance().Speed;
    // CurrentLevel is an index into Values, so the last level is the size less one: with 10 values
    // it is 9.
    speed.CurrentLevel = static_cast<int32_t>(speed.Values.size()) - 1;
    panel->OnSpeedUpgrade();
    // Far more money than needed, so a disabled button can only be due to the last level.
    SetMoney(1e30);
    Frames(1);
    EXPECT_EQ(panel->speedNextPrice->text(), "MAX");
    EXPECT_FALSE(panel->speedUpgradeButton->interactable());
    const double before = UserProgress::Instance().Money;
    EXPECT_FALSE(panel->OnUpgrade(speed));
    EXPECT_EQ(UserProgress::Instance().Money, before);
}

TEST_F(UpgradesPanelTest, BuyingASellLevelWritesTheSmallTimesSignAndSavesBeforeReturning) {
    Upgrade& sell = Upgrades::Instance().Sell;
    SetMoney(static_cast<double>(sell.getNextLevelPrice()));
    panel->OnSellUpgrade();
    // The multiplication sign is wrapped in a size tag to make it smaller than the number after
    // it.
    EXPECT_EQ(panel->sellValue->text(), "<size=35>x</size>" + sell.getCurrentValueString());
    // The file on disk already holds the new level.
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().SellLevel, 1);
}

TEST_F(UpgradesPanelTest, OfflineShowsAPercentageAndSavesUnderItsKey) {
    Upgrade& offline = Upgrades::Instance().Offline;
    SetMoney(static_cast<double>(offline.getNextLevelPrice()));
    panel->OnOfflineUpgrade();
    EXPECT_EQ(panel->offlineValue->text(), offline.getCurrentValueString() + "%");
    UserProgress::ResetInstance();
    EXPECT_EQ(UserProgress::Instance().OfflineLevel(), 1);
}

TEST_F(UpgradesPanelTest, TheMoneyBoosterShowsTwiceTheValueInGreenForSixtySeconds) {
    Upgrade& reward = Upgrades::Instance().Reward;
    const std::string plain = reward.getCurrentValueString();
    // Tapping only asks for the video; the value doubles once Reward reports it as watched.
    panel->OnMoneyBoost();
    Frames(1);
    EXPECT_EQ(panel->rewardValue->text(), plain);  // nothing until the video is reported
    EXPECT_TRUE(panel->moneyBoosterVideoIcon->node()->activeSelf());
    Reward("DoubleMoneyBtn");
    Frames(1);
    EXPECT_EQ(panel->rewardValue->text(),
              engine::NumberFormat::FormatGeneral(
                  2.0f * reward.Values[static_cast<size_t>(reward.CurrentLevel)]));
    // Green is checked exactly, and red only as different from white's 1, so the tint's other
    // channels stay free to change.
    EXPECT_EQ(panel->rewardValue->color().g, 0.95f);
    EXPECT_NE(panel->rewardValue->color().r, 1.0f);
    EXPECT_TRUE(panel->moneyBoosterCounter->node()->activeSelf());
    EXPECT_FALSE(panel->moneyBoosterVideoIcon->node()->activeSelf());
    // One frame after the reward 60 − 1/60 = 59.98 s remain, and the counter drops the fraction,
    // showing 59.
    EXPECT_EQ(panel->moneyBoosterCounter->text(), "00:59");
    // Together with the frame already run this passes the full minute, so value, colour and
    // counter must be back to normal.
    Seconds(60.0f);
    EXPECT_EQ(panel->rewardValue->text(), plain);
    EXPECT_EQ(panel->rewardValue->color(), engine::Color::White());
    EXPECT_FALSE(panel->moneyBoosterCounter->node()->activeSelf());
}

TEST_F(UpgradesPanelTest, TwoTapsSendTwoRequestsAndEachRewardRestartsTheBooster) {
    panel->OnSpeedBoost();
    panel->OnSpeedBoost();
    EXPECT_EQ(Requests("DoubleSpeedBtn"), 2);
    Reward("DoubleSpeedBtn");
    Seconds(30.0f);
    Reward("DoubleSpeedBtn");
    // The second reward comes with about 30 s left. The time is set back to 60 and not added up to
    // 90, and no frame runs before the check, so nothing has been taken off yet.
    EXPECT_FLOAT_EQ(Upgrades::Instance().SpeedBoost.SecondsToBeActive, 60.0f);
    EXPECT_EQ(AnalyticsProgress::Instance().FirstSpeedBoosterLevel(),
              controller_->CurrentLevelNumber());
}

// Moves the strip once through the panel and then through SceneServices, which shows that the
// service calls reach this same panel.
TEST_F(UpgradesPanelTest, TheTutorialsMoveAndLockTheStrip) {
    panel->PlaceScrollerSoSpeedIsVisible();
    EXPECT_FLOAT_EQ(panel->scroller->localPosition().x, -198.0f);
    SceneServices::Current().PlaceScrollerSoPenIsVisible();
    EXPECT_FLOAT_EQ(panel->scroller->localPosition().x, 0.0f);
    SceneServices::Current().DisableScrolling();
    EXPECT_FALSE(panel->scrollRect->horizontal);
    SceneServices::Current().EnableScrolling();
    EXPECT_TRUE(panel->scrollRect->horizontal);
}

}  // namespace
}  // namespace facet::test
