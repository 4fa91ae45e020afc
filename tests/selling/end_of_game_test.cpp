// The end of the game: a player at the last picture sells it. The end is marked once with a
// card (every picture painted, time played, pictures sold), the chapters screen says that any
// picture can be painted again, and nothing is started on a screen that is not shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "drawing/poly_picture.h"
#include "engine/core/log.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "progress/user_progress.h"
#include "selling/reward_popup.h"
#include "selling/sell_picture.h"
#include "selling/sell_screen_nodes.h"
#include "support/game_harness.h"
#include "ui/chapters/chapter_level.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"
#include "ui/popups/game_completed_card.h"
#include "ui/popups/play_clock.h"
#include "ui/popups/popup_nodes.h"

namespace facet::test {
namespace {

class EndOfGame : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error)
                errors_.emplace_back(line);
        });
    }
    void TearDown() override { engine::Log::SetSink(previous_); }

    // Sells every picture before `def` and starts drawing it.
    void BootAt(const PictureDef& def) {
        Chapters& chapters = Chapters::Instance();
        for (int i = 0; i < def.IndexInGame; ++i)
            chapters.AllPictures[static_cast<size_t>(i)]->Sold();
        game.Boot();
        game.Frames(2);
        if (game.Find(popup_nodes::kStartPagePath)->activeSelf())
            game.Tap(popup_nodes::kStartPageTapAreaPath);
        game.Frames(2);
        ASSERT_EQ(game.picture()->PicDef, &def);
    }
    void BootAtTheLastPicture() { BootAt(*Chapters::Instance().AllPictures.back()); }
    void ExpectNothingLeftUnstarted() {
        for (const std::string& e : errors_)
            EXPECT_EQ(e.find("was not started"), std::string::npos) << e;
    }
    void SellTheLastPicture() {
        SellPicture* sell = game.hud()->sellPicture;
        game.picture()->debugOnlyFinish();
        ASSERT_LT(game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30), 30);
        ASSERT_LT(game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600), 600);
        game.Seconds(1.0f);
        ASSERT_TRUE(game.Tap(sell_screen_nodes::kSellPath));
        // The last chapter's end may bring a pen: its card waits for the player's thanks.
        RewardPopup* reward = game.hud()->rewardPopup;
        bool thanked = false;
        for (int i = 0; i < 12; ++i) {
            game.Seconds(1.0f);
            if (reward->node()->activeSelf() && !thanked) {
                reward->OnThanksClick();
                thanked = true;
            }
        }
    }

    GameHarness game;
    std::vector<std::string> errors_;
    engine::Log::Sink previous_;
};

TEST_F(EndOfGame, TheLastSaleMarksTheEndOnceAndSaysEveryPictureCanBePaintedAgain) {
    game.Progress().TotalSoldModelsCount(308);
    game.Progress().setIntForKey(PlayClock::kKey, 5 * 3600 + 42 * 60 + 7);
    BootAtTheLastPicture();
    SellTheLastPicture();
    HUD& hud = *game.hud();
    ASSERT_TRUE(hud.chaptersScene->node()->activeSelf());
    ASSERT_TRUE(hud.gameCompleted->IsShown());
    const auto& stats = hud.gameCompleted->stats->parameters();
    EXPECT_EQ(stats.at("sold"), "309");
    EXPECT_EQ(stats.at("hours"), "5");
    EXPECT_GE(std::stoi(stats.at("minutes")), 42);
    EXPECT_TRUE(hud.chaptersScene->replayHint->activeInHierarchy());
    EXPECT_TRUE(UserProgress::Instance().getBoolForKey(GameCompletedCard::kShownKey));
    ExpectNothingLeftUnstarted();

    ASSERT_TRUE(game.Tap(popup_nodes::kGameCompletedClosePath));
    game.Seconds(1.0f);
    EXPECT_FALSE(hud.gameCompleted->IsShown());
    // Shown once: a later look at the last chapter's end brings no second card.
    hud.chaptersScene->ShowCompleteChapterAnimation(*Chapters::Instance().AllPictures.back());
    game.Frames(2);
    EXPECT_FALSE(hud.gameCompleted->IsShown());
    // And the player can paint any picture again, as the screen says.
    auto* cell = hud.chaptersScene->node()->FindDeepChildOfType<ChapterLevel>("Level_308");
    ASSERT_NE(cell, nullptr);
    cell->OnTap();
    game.Frames(2);
    EXPECT_FALSE(hud.chaptersScene->node()->activeSelf());
    EXPECT_EQ(game.picture()->PicDef, Chapters::Instance().AllPictures.back().get());
    EXPECT_EQ(game.picture()->drawMode, PolyPicture::Mode::DrawMode);
}

TEST_F(EndOfGame, TheReplayHintWaitsForTheWholeGallery) {
    BootAtTheLastPicture();
    game.hud()->chaptersScene->Show();
    game.Frames(1);
    EXPECT_FALSE(game.hud()->chaptersScene->replayHint->activeSelf());
    EXPECT_FALSE(game.hud()->gameCompleted->IsShown());
}

// A chapter's end opens the next chapter after a moment; a player who picks a level before
// that has hidden the screen, and the late opening must not try to glide a hidden list.
TEST_F(EndOfGame, AChapterEndLeftAtOnceStartsNothingOnTheHiddenScreen) {
    Chapters& chapters = Chapters::Instance();
    const Chapter& chapter = *chapters.AllChapters[chapters.AllChapters.size() - 2];
    BootAt(*chapter.LastPicture());
    SellPicture* sell = game.hud()->sellPicture;
    game.picture()->debugOnlyFinish();
    ASSERT_LT(game.FramesUntil([sell] { return sell->node()->activeSelf(); }, 30), 30);
    ASSERT_LT(game.FramesUntil([sell] { return sell->AllowTouchRotation; }, 600), 600);
    sell->OnSellPicture();
    ChaptersScene* screen = game.hud()->chaptersScene;
    RewardPopup* reward = game.hud()->rewardPopup;
    bool thanked = false;
    const auto screenShown = [&] {
        if (reward->node()->activeSelf() && !thanked) {
            reward->OnThanksClick();
            thanked = true;
        }
        return screen->node()->activeSelf();
    };
    ASSERT_LT(game.FramesUntil(screenShown, 1200), 1200);
    const PictureDef& next = *chapters.AllChapters.back()->Pictures.front();
    auto* cell = screen->node()->FindDeepChildOfType<ChapterLevel>(
        "Level_" + std::to_string(next.IndexInGame));
    ASSERT_NE(cell, nullptr);
    cell->OnTap();
    ASSERT_FALSE(screen->node()->activeSelf());
    game.Seconds(3.0f);
    ExpectNothingLeftUnstarted();
    EXPECT_EQ(game.picture()->PicDef, &next);
}

}  // namespace
}  // namespace facet::test
