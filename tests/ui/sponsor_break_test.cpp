// The desktop sponsor break as the player sees it in the real scene: the overlay over the game
// while the reward's break runs, the seconds left, and the close button that gives up the reward.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "selling/away_popup.h"
#include "selling/popup_nodes.h"
#include "support/game_harness.h"
#include "ui/hud/hud.h"
#include "ui/hud/hud_nodes.h"
#include "ui/overlays/sponsor_break_nodes.h"
#include "ui/overlays/sponsor_break_overlay_view.h"

namespace facet::test {
namespace {

using sponsor_break_nodes::kClosePath;
using sponsor_break_nodes::kContentPath;
using sponsor_break_nodes::kCountdownPath;
constexpr const char* kRoot = sponsor_break_nodes::kSponsorBreak;

class SponsorBreakTest : public testing::TestWithParam<const char*> {
  protected:
    // The options function is static because it runs while the harness is still being constructed,
    // before the fixture is complete.
    SponsorBreakTest() : game(OptionsFor(GetParam())) {}

    static GameHarness::Options OptionsFor(const char* lang) {
        GameHarness::Options options;
        options.lang = lang;
        return options;
    }

    // Boots after an hour away, so the offline popup offers to double its earnings.
    void BootWithOfflineOffer() {
        // The order matters: the closing time is stamped with the present clock, the clock then
        // moves on 3600 seconds, and only then does the game boot and see an hour's absence.
        game.Progress().LastClosedTime = game.Clock();
        game.AdvanceClock(3600.0);
        game.Boot();
        game.Frames(2);
        game.Seconds(0.5f);  // the popup grows in
        offered = game.hud()->awayPopup->_toCollect;
        ASSERT_GT(offered, 0.0);
        // Taken before the tap that starts the break, so any later difference is the break's
        // doing.
        before = game.money();
        ASSERT_TRUE(game.Tap(selling_popup_nodes::kAwayDoubleItPath));
    }

    bool OverlayShown() const {
        engine::Node* content = game.Find(kContentPath);
        // A missing node counts as not shown, so the tests that expect the overlay to be up fail
        // instead of crashing.
        return content != nullptr && content->activeInHierarchy();
    }
    std::string CountdownText() const {
        return game.Find(kCountdownPath)->GetComponent<engine::Text>()->text();
    }
    SponsorBreakOverlayView* view() const {
        return game.Find(kRoot)->GetComponent<SponsorBreakOverlayView>();
    }

    GameHarness game;
    double offered = 0.0;
    double before = 0.0;
};

TEST_P(SponsorBreakTest, CountsFiveToOneWhileThePausedGameWaitsThenRewardsAndHides) {
    BootWithOfflineOffer();
    ASSERT_TRUE(OverlayShown());
    std::vector<int> seen;
    std::vector<std::string> texts;
    game.FramesUntil(
        [&] {
            if (!view()->shown())
                return true;
            // Many frames show the same second, so a value is noted only when it changes: 5, 5, 5,
            // 4, 4 becomes 5, 4. The text is noted in the same step, which keeps the two lists in
            // line.
            if (seen.empty() || seen.back() != view()->secondsShown()) {
                seen.push_back(view()->secondsShown());
                texts.push_back(CountdownText());
                // The countdown goes on while the game's time scale is 0, so it can't be running
                // on scaled time.
                EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game runs under the break";
                EXPECT_DOUBLE_EQ(game.money(), before) << "rewarded before the end";
            }
            return false;
        },
        static_cast<int>(7.0f / GameHarness::kStep));
    EXPECT_EQ(seen, (std::vector<int>{5, 4, 3, 2, 1}));
    ASSERT_EQ(texts.size(), 5u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Only the digit is looked for, since the words around it depend on the language: index 0
        // must hold 5 and index 4 must hold 1.
        EXPECT_NE(texts[i].find(std::to_string(5 - i)), std::string::npos) << texts[i];
        EXPECT_EQ(texts[i].find('{'), std::string::npos) << "unfilled parameter: " << texts[i];
    }
    EXPECT_FALSE(OverlayShown());
    game.Frames(2);
    // The tap was on the doubling button, so twice the offer is due. The tolerance grows with the
    // amount, and its fixed part covers very small offers.
    EXPECT_NEAR(game.money() - before, 2.0 * offered, 1e-6 * offered + 1e-9);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_P(SponsorBreakTest, ClosingEarlyHidesResumesAndGrantsNothing) {
    BootWithOfflineOffer();
    game.Seconds(1.5f);
    ASSERT_TRUE(OverlayShown());
    ASSERT_TRUE(game.Tap(kClosePath));
    EXPECT_FALSE(OverlayShown());
    // With the 1.5 seconds before, this goes past the point where the five-second break would have
    // ended, so a reward that still came late would show up in the money.
    game.Seconds(6.0f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
    EXPECT_DOUBLE_EQ(game.money(), before);
}

TEST_P(SponsorBreakTest, TheCardIsDrawnAboveTheHudAndHiddenUntilABreak) {
    game.Boot();
    game.Frames(2);
    EXPECT_FALSE(OverlayShown());
    const auto* hud = game.Find(hud_nodes::kCanvas)->GetComponent<engine::Canvas>();
    const auto* overlay = game.Find(kRoot)->GetComponent<engine::Canvas>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->sortingOrder, hud->sortingOrder);
}

INSTANTIATE_TEST_SUITE_P(Languages, SponsorBreakTest, testing::Values("en", "zh"));

}  // namespace
}  // namespace facet::test

namespace facet::test {
namespace {

// The host outlives the scene in a run: the overlay it holds must go quiet with the view.
TEST(SponsorBreakOverlayLink, GoesQuietWhenTheViewIsGone) {
    // Declared outside the block so that it outlives the world, the node and the view, and still
    // holds the overlay when they are gone.
    std::shared_ptr<SponsorBreakOverlay> link;
    int closes = 0;
    {
        engine::World world;
        engine::Node* root = world.CreateNode(kRoot);
        engine::Node* content = root->CreateChild("Content");
        auto* view = root->AddComponent<SponsorBreakOverlayView>();
        view->content = content;
        // One step lets the new view start before its overlay is asked for.
        world.Step(1.0 / 60.0);
        link = view->overlay();
        link->SetCloseAction([&closes] { ++closes; });
        link->Show(3);
        EXPECT_TRUE(content->activeSelf());
        EXPECT_EQ(view->secondsShown(), 3);
        // The view passes the tap on to the action set through the overlay, which is how the host
        // learns of it.
        view->OnClose();
        EXPECT_EQ(closes, 1);
        link->Hide();
        EXPECT_FALSE(content->activeSelf());
    }
    // The world has been destroyed by now, so these calls must not reach the old view or its
    // content node.
    link->Show(2);  // nothing left to show it on
    link->Hide();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace facet::test
