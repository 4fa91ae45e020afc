/*
 * Checks the offline-earnings popup by calling its handlers directly on a small built scene. Show
 * turns the seconds away into an offer, which is then paid once by a collect click or twice over
 * by the video. The video pays only when the test reports it through Reward, after the click has
 * made the request. The money read back is in the shared UserProgress instance.
 */
#include "selling/away_popup.h"

#include "economy/money_text.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "selling/panel_fixture.h"

namespace facet::test {
namespace {

class AwayPopupTest : public PanelTest {
  protected:
    AwayPopupTest() {
        BuildScene([this](engine::World& w) {
            engine::Node* root = PopupRoot(w, "AwayPopup");
            popup = root->AddComponent<AwayPopup>();
            engine::Node* earnings = root->Find("Content")->CreateChild("Earnings");
            earnings->AddComponent<engine::RectTransform>();
            popup->earnings = earnings->AddComponent<engine::Text>();
            // The label sits beside the text on the same node; the tests read the formatted amount
            // from its parameters.
            label = earnings->AddComponent<engine::LocalizedLabel>();
            label->SetKey("OFFLINE_EARNINGS");
            popup->collectButton =
                root->Find("Content")->CreateChild("Collect")->AddComponent<engine::Button>();
            popup->doubleItButton =
                root->Find("Content")->CreateChild("DoubleIt")->AddComponent<engine::Button>();
            // The popup starts hidden, so an active node afterwards proves that Show opened it.
            root->SetActive(false);
        });
        // 5 money per second of drawing at these levels is not needed: the amount is read back.
    }

    double Money() const { return UserProgress::Instance().Money; }

    AwayPopup* popup = nullptr;
    engine::LocalizedLabel* label = nullptr;
};

TEST_F(AwayPopupTest, LessThanAMinuteAwayShowsNothing) {
    popup->Show(59.0f);
    EXPECT_FALSE(popup->node()->activeSelf());
    EXPECT_EQ(popup->_toCollect, 0.0);
}

TEST_F(AwayPopupTest, AnHourAwayOffersASixtiethOfAnHourOfDrawing) {
    popup->Show(3600.0f);
    EXPECT_TRUE(popup->node()->activeSelf());
    // 3600 seconds divided by 60 pays 60 seconds' worth of drawing. The sum is done in float and
    // widened last; working in double could differ in the last digits and fail the exact
    // comparison.
    const double expected =
        static_cast<double>(3600.0f * Upgrades::Instance().getRewardPerSecond() / 60.0f);
    EXPECT_DOUBLE_EQ(popup->_toCollect, expected);
    EXPECT_EQ(label->parameters().at("earnings"), Utils::getMoneyStringShort(expected));
    EXPECT_FALSE(popup->collected);
}

// The time away is capped at 24 hours, so 172800 seconds earn what 86400 do.
TEST_F(AwayPopupTest, TwoDaysAwayPayTheSameAsOne) {
    EXPECT_DOUBLE_EQ(popup->GetAwayEarnings(48.0f * 3600.0f),
                     popup->GetAwayEarnings(24.0f * 3600.0f));
}

TEST_F(AwayPopupTest, CollectPaysOnceAndClosesTwoAndAHalfSecondsLater) {
    popup->Show(3600.0f);
    const double offered = popup->_toCollect;
    popup->OnCollectClick();
    // The popup is still open while it closes, so a second click can arrive and must pay nothing.
    popup->OnCollectClick();
    EXPECT_DOUBLE_EQ(Money(), offered);
    EXPECT_EQ(Effects("Coins"), 1);
    // The checks at 2.3 and 2.6 seconds bracket the closing at 2.5.
    Seconds(2.3f);
    EXPECT_TRUE(popup->node()->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(popup->node()->activeSelf());
}

TEST_F(AwayPopupTest, DoublingPaysTwiceAndACollectAfterwardsPaysNothing) {
    popup->Show(3600.0f);
    const double offered = popup->_toCollect;
    popup->OnDoubleItClick();
    EXPECT_EQ(Requests("DoubleIt"), 1);
    EXPECT_DOUBLE_EQ(Money(), 0.0);  // nothing until the host reports the video
    Reward("DoubleIt");
    EXPECT_DOUBLE_EQ(Money(), 2.0 * offered);
    popup->OnCollectClick();
    EXPECT_DOUBLE_EQ(Money(), 2.0 * offered);
}

TEST_F(AwayPopupTest, ALaterReturnOffersItsOwnAmountToTheSameDoubleCallback) {
    popup->Show(3600.0f);
    popup->OnDoubleItClick();
    Reward("DoubleIt");
    const double first = Money();
    popup->Show(7200.0f);
    popup->OnDoubleItClick();
    Reward("DoubleIt");
    // Each Show must make a fresh offer: a callback holding on to the first amount would pay for
    // 3600 seconds, not 7200.
    EXPECT_DOUBLE_EQ(Money() - first, 2.0 * popup->_toCollect);
}

}  // namespace
}  // namespace facet::test
