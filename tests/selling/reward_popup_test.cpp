/*
 * Shows pen, pigment piece and whole pigment rewards on a popup wired by hand, then checks labels,
 * lock fill, recorded effects, callbacks and counters as time passes. The lock's fill is the share
 * of pieces still missing, so it falls as pieces are gained. The pigment tests change the first
 * pigment of the shared catalogue, which the fixture resets for each test.
 */
#include "selling/reward_popup.h"

#include "catalogue/decorators.h"
#include "engine/core/number_format.h"
#include "engine/l10n/localized_label.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "selling/panel_fixture.h"

namespace facet::test {
namespace {

class RewardPopupTest : public PanelTest {
  protected:
    // The fields are filled inside the build callback, so they are in place before the scene's
    // first frame.
    RewardPopupTest() {
        BuildScene([this](engine::World& w) {
            engine::Node* root = PopupRoot(w, "RewardPopup");
            popup = root->AddComponent<RewardPopup>();
            engine::Node* content = root->Find("Content");
            auto child = [content](const char* name) {
                engine::Node* n = content->CreateChild(name);
                n->AddComponent<engine::RectTransform>();
                return n;
            };
            popup->rewardName = child("Name")->AddComponent<engine::Text>();
            popup->penUnlocked = child("Pen");
            popup->pigmentPieceUnlocked = child("Piece");
            popup->pigmentUnlock = child("Pigment");
            popup->unlockPenInfo1 = child("Info1")->AddComponent<engine::LocalizedLabel>();
            popup->unlockPenInfo2 = child("Info2")->AddComponent<engine::LocalizedLabel>();
            popup->pigmentPieceUnlockeInfo = child("Pieces")->AddComponent<engine::Text>();
            popup->rewardIcon = child("Icon")->AddComponent<engine::Image>();
            popup->pigmentLockIcon = child("Lock")->AddComponent<engine::Image>();
            // Starts hidden, so the Show methods have to bring the popup up themselves.
            root->SetActive(false);
        });
    }

    // A pigment of the catalogue given `pieces` needed and `current` owned.
    static PigmentDecorator& Pigment(int pieces, int current) {
        // Each call returns the same object and overwrites its counts, so two calls in one test do
        // not give two pigments.
        PigmentDecorator& p = *Decorators::Instance().Pigments.front();
        p.Pieces = pieces;
        p.CurrentPieces = current;
        return p;
    }

    float Lock() const { return popup->pigmentLockIcon->fillAmount(); }

    RewardPopup* popup = nullptr;
};

TEST_F(RewardPopupTest, APieceOfAFivePiecePigmentSweepsTheLockFromSixTenthsToFourWithoutConfetti) {
    // The 3 owned already include the new piece. The sweep therefore starts from 2 owned, (5 - 2)
    // / 5 = 0.6, and ends at (5 - 3) / 5 = 0.4.
    PigmentDecorator& pigment = Pigment(5, 3);
    popup->ShowPigmentPieceReward(&pigment, {});
    EXPECT_EQ(popup->pigmentPieceUnlockeInfo->text(), "3 / 5");
    EXPECT_TRUE(popup->pigmentPieceUnlocked->activeSelf());
    EXPECT_FALSE(popup->pigmentUnlock->activeSelf());
    EXPECT_FLOAT_EQ(Lock(), 0.6f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Lock(), 0.6f);  // the pause before the sweep
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(Lock(), 0.4f);
    EXPECT_EQ(Effects("Confetti"), 0);
}

TEST_F(RewardPopupTest, TheLastPieceOpensTheLockFullyWithConfetti) {
    // With 3 of 3 owned, the sweep starts from 2 owned, one third still missing, and runs down to
    // 0.
    PigmentDecorator& pigment = Pigment(3, 3);
    popup->ShowPigmentReward(&pigment, false, {});
    EXPECT_FLOAT_EQ(Lock(), 1.0f / 3.0f);
    EXPECT_TRUE(popup->pigmentUnlock->activeSelf());
    Seconds(1.0f);
    EXPECT_GT(Lock(), 0.0f);  // one piece takes about a second after the pause
    // By 1.8 s after the card appeared the pause and the sweep must both be over.
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(Lock(), 0.0f);
    EXPECT_EQ(Effects("Confetti"), 1);
}

TEST_F(RewardPopupTest, APenRewardNamesThePowerAndTheNextPensLevel) {
    Decorators& d = Decorators::Instance();
    // The second pen, taken with the expectation that another follows it; the next test covers the
    // end of the list.
    PenDecorator* pen = d.Pens[1].get();
    popup->ShowPenReward(pen, {});
    EXPECT_EQ(popup->unlockPenInfo1->parameters().at("power"),
              engine::NumberFormat::FormatGeneral(pen->Power));
    EXPECT_EQ(popup->unlockPenInfo2->parameters().at("n"),
              std::to_string(d.GetNextPen(pen)->UnlockLevel));
    Seconds(0.6f);
    EXPECT_EQ(Effects("Confetti"), 1);
}

// With no pen after the last, the label falls back to the pen's own unlock level.
TEST_F(RewardPopupTest, TheLastPenNamesItsOwnLevelAsTheNext) {
    PenDecorator* last = Decorators::Instance().Pens.back().get();
    popup->ShowPenReward(last, {});
    EXPECT_EQ(popup->unlockPenInfo2->parameters().at("n"), std::to_string(last->UnlockLevel));
}

TEST_F(RewardPopupTest, ThanksRunsTheCallbackOnceSevenTenthsOfASecondLater) {
    int closed = 0;
    popup->ShowPenReward(Decorators::Instance().Pens[1].get(), [&closed] { ++closed; });
    popup->OnThanksClick();
    popup->OnThanksClick();  // a second tap while it closes
    // 0.65 s is 39 frames and the further 0.1 s makes 45, which brackets the 42 frames of 0.7 s
    // without depending on the exact frame.
    Seconds(0.65f);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(popup->node()->activeSelf());
    Seconds(0.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->node()->activeSelf());
    // A callback queued by the second tap would have run by now and raised the count to 2.
    Seconds(2.0f);
    EXPECT_EQ(closed, 1);
}

TEST_F(RewardPopupTest, ASecondRewardReplacesTheFirstCallback) {
    int first = 0;
    int second = 0;
    popup->ShowPigmentPieceReward(&Pigment(5, 2), [&first] { ++first; });
    // Shown while the first card is still up. The first callback is dropped, not run early or kept
    // for later.
    popup->ShowPigmentPieceReward(&Pigment(5, 3), [&second] { ++second; });
    popup->OnThanksClick();
    Seconds(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardPopupTest, RewardsAreCounted) {
    popup->ShowPigmentPieceReward(&Pigment(5, 2), {});
    // Owning all 5 pieces counts as a pigment reward only; the piece counter must stay at 1 from
    // the call before.
    popup->ShowPigmentReward(&Pigment(5, 5), false, {});
    popup->ShowPenReward(Decorators::Instance().Pens[1].get(), {});
    const AnalyticsProgress& a = AnalyticsProgress::Instance();
    EXPECT_EQ(a.PigmentPieceRewardNumber(), 1);
    EXPECT_EQ(a.PigmentRewardNumber(), 1);
    EXPECT_EQ(a.PenRewardNumber(), 1);
}

}  // namespace
}  // namespace facet::test
