// The offline-earnings popup in the real scene, its buttons tapped and the video watched
// through the desktop host's sponsor break.

#include <gtest/gtest.h>

#include "catalogue/chapters.h"
#include "engine/scene/node.h"
#include "selling/away_popup.h"
#include "selling/popup_nodes.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

class AwayInGameTest : public testing::Test {
  protected:
    void BootAfter(double secondsAway) {
        game.Progress().LastClosedTime = game.Clock();
        game.AdvanceClock(secondsAway);
        game.Boot();
        game.Frames(2);
    }
    AwayPopup* popup() const { return game.hud()->awayPopup; }

    GameHarness game;
};

TEST_F(AwayInGameTest, AShortAbsenceShowsNothing) {
    BootAfter(59.0);
    EXPECT_FALSE(popup()->node()->activeSelf());
}

TEST_F(AwayInGameTest, DoublingThroughTheVideoPaysTwiceAndCollectThenPaysNothing) {
    BootAfter(3600.0);
    ASSERT_TRUE(popup()->node()->activeSelf());
    game.Seconds(0.5f);  // the popup grows in
    const double offered = popup()->_toCollect;
    ASSERT_GT(offered, 0.0);
    const double before = game.money();
    ASSERT_TRUE(game.Tap(selling_popup_nodes::kAwayDoubleItPath));
    game.Seconds(6.0f);  // the sponsor break, then the reward
    EXPECT_NEAR(game.money() - before, 2.0 * offered, 1e-6 * offered + 1e-9);
    const double after = game.money();
    game.Tap(selling_popup_nodes::kAwayCollectPath);
    EXPECT_DOUBLE_EQ(game.money(), after);
    game.Seconds(3.0f);
    EXPECT_FALSE(popup()->node()->activeSelf());
}

TEST_F(AwayInGameTest, CollectPaysTheAmountOnce) {
    BootAfter(7200.0);
    game.Seconds(0.5f);
    const double before = game.money();
    const double offered = popup()->_toCollect;
    ASSERT_TRUE(game.Tap(selling_popup_nodes::kAwayCollectPath));
    EXPECT_NEAR(game.money() - before, offered, 1e-6 * offered + 1e-9);
}

// A returning player opens on the start page, whose whole screen is its start button; the
// popup's buttons must still take the taps meant for them.
TEST_F(AwayInGameTest, CollectOverTheStartPageOfAReturningPlayerPaysAndKeepsThePage) {
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    for (int i = 0; i < 3; ++i)
        Chapters::Instance().AllPictures[static_cast<size_t>(i)]->Sold();
    BootAfter(7200.0);
    engine::Node* page = game.Find(popup_nodes::kStartPagePath);
    ASSERT_TRUE(page->activeSelf());
    ASSERT_TRUE(popup()->node()->activeSelf());
    game.Seconds(0.5f);
    const double before = game.money();
    const double offered = popup()->_toCollect;
    ASSERT_TRUE(game.Tap(selling_popup_nodes::kAwayCollectPath));
    EXPECT_NEAR(game.money() - before, offered, 1e-6 * offered + 1e-9);
    game.Seconds(3.0f);
    EXPECT_FALSE(popup()->node()->activeSelf());
    EXPECT_TRUE(page->activeSelf()) << "the tap was the popup's, not the start page's";
    // With the popup gone the page takes its taps again.
    ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    EXPECT_FALSE(page->activeSelf());
}

}  // namespace
}  // namespace facet::test
