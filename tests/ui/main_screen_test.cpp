/*
 * Boots the game in a harness and checks what the main screen shows: the money line, the pictures
 * left in a chapter, the progress bar, the start page and the sounds. Apart from the plain money
 * formatting cases, each test builds its own GameHarness. Progress such as sold pictures or the
 * sound setting goes in before Boot, so that start-up meets it as saved state. After that the
 * tests step frames by hand, because several displays change gradually or only on certain frames.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "drawing/poly_picture.h"
#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_driver.h"
#include "engine/core/time.h"
#include "engine/l10n/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_controller.h"
#include "support/game_harness.h"
#include "ui/common/sound_manager.h"
#include "ui/hud/draw_mode_info.h"
#include "ui/hud/hud.h"
#include "ui/hud/top_panel.h"
#include "ui/popups/popup_nodes.h"
#include "ui/popups/start_page.h"

namespace facet::test {
namespace {

using Mode = PolyPicture::Mode;

// Sells the first `sold` pictures, boots, and (when asked) taps the start page to draw the next.
void BootAfterSelling(GameHarness& game, int sold, bool draw) {
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    Chapters& chapters = Chapters::Instance();
    // Selling indices 0 to sold - 1 makes `sold` the index of the next picture to draw. With 2
    // sold, the tap below starts the picture at index 2.
    for (int i = 0; i < sold; ++i)
        chapters.AllPictures[static_cast<size_t>(i)]->Sold();
    game.Boot();
    game.Frames(1);
    if (draw) {
        // ASSERT_TRUE can only be used in a function returning void, so this helper reports a
        // missed tap itself and has no result.
        ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    }
}

// One amount with its expected text in both formats. They differ for zero: the Chinese line keeps
// only its label, while the English one prints "0".
struct MoneyCase {
    const char* name;
    double money;
    const char* chinese;  // in "金币:{money}"
    const char* english;  // in "{money}", the coin icon beside it
};

class MoneyLine : public testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyLine, TheNearestWholeNumberGroupedByThousandsThenTheShortForm) {
    // The old content must vanish, which shows that the text is replaced and not appended to. The
    // second call below checks the same with the first result still in the string.
    std::string out = "stale";
    DrawModeInfo::FormatMoneyLine(out, "金币:{money}", GetParam().money);
    EXPECT_EQ(out, GetParam().chinese);
    DrawModeInfo::FormatMoneyLine(out, "{money}", GetParam().money);
    EXPECT_EQ(out, GetParam().english);
}

// Rounding comes before grouping, so 999.6 becomes 1000 and gains a comma, and 0.4 counts as zero.
// Full digits run up to fifteen nines, and 1e15 is the first amount here in short form. NaN and
// infinity are shown like zero, but the largest finite double reads "infinity".
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyLine,
    testing::Values(
        MoneyCase{"Zero", 0.0, "金币:", "0"}, MoneyCase{"BelowHalf", 0.4, "金币:", "0"},
        MoneyCase{"RoundsUpToAThousand", 999.6, "金币:1,000", "1,000"},
        MoneyCase{"Small", 42.0, "金币:42", "42"},
        MoneyCase{"Millions", 1234567.4, "金币:1,234,567", "1,234,567"},
        MoneyCase{"TwelveBillions", 12345679943.0, "金币:12,345,679,943", "12,345,679,943"},
        MoneyCase{"LargestInFull", 999999999999999.0, "金币:999,999,999,999,999",
                  "999,999,999,999,999"},
        MoneyCase{"ShortFromAThousandMB", 1e15, "金币:1000MB", "1000MB"},
        MoneyCase{"PowersOfTen", 1e300, "金币:1e300", "1e300"},
        MoneyCase{"Largest", std::numeric_limits<double>::max(), "金币:infinity", "infinity"},
        MoneyCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "金币:", "0"},
        MoneyCase{"Infinite", std::numeric_limits<double>::infinity(), "金币:", "0"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(MoneyLineRefresh, OnlyEveryFifthFrameOrThirdWithTheGaugeAndOnlyOnAChangeOfOne) {
    GameHarness game;
    BootAfterSelling(game, 3, true);
    DrawModeInfo& info = *game.hud()->drawModeInfo;
    game.hud()->tapToSpeedupTutorial->SetActive(true);  // no income while we look
    game.Frames(6);
    game.Progress().Money = 1500.0;
    // Stops at a remainder of 4, so the next single frame is a multiple of 5 and refreshes the
    // text. The limit of 10 covers two full cycles.
    game.FramesUntil([] { return engine::Time::frameCount() % 5 == 4; }, 10);
    game.Frames(1);
    EXPECT_EQ(info.moneyFull->text(), "1,500");
    game.Progress().Money = 1500.9;
    // Ten frames hold two multiples of 5, so the unchanged value is due to the difference of 0.9
    // and not to a missing refresh.
    game.Frames(10);
    EXPECT_EQ(info.lastShownMoney(), 1500.0) << "a change below 1 is not shown";
    game.Progress().Money = 2000.0;
    // From remainder 3, one frame leads to 4, where the old text must stay, and a second leads to
    // 0, where the new amount appears.
    game.FramesUntil([] { return engine::Time::frameCount() % 5 == 3; }, 10);
    game.Frames(1);  // frame count 4: neither 3 nor 5 divides it
    EXPECT_EQ(info.moneyFull->text(), "1,500");
    game.Frames(1);
    EXPECT_EQ(info.moneyFull->text(), "2,000");
}

TEST(ChapterUnlock, CountsThePicturesLeftInTheChapter) {
    GameHarness game;
    BootAfterSelling(game, 2, true);
    const PictureDef& def = *game.picture()->PicDef;
    // The picture being drawn counts as left. In a chapter of 10 at index 2 this gives 8.
    const int n = static_cast<int>(def.Chapter->Pictures.size()) - def.IndexInChapter;
    game.Frames(1);
    EXPECT_EQ(game.hud()->drawModeInfo->lastShownN(), n);
    EXPECT_EQ(game.hud()->drawModeInfo->chapterUnlock->parameters().at("n"), std::to_string(n));
}

TEST(TopPanelProgress, GlidesATenthPerFrameTowardsTheChapterShareAndOneMoreAfterASale) {
    GameHarness game;
    BootAfterSelling(game, 2, true);
    TopPanel& top = *game.hud()->topPanel;
    const PictureDef& def = *game.picture()->PicDef;
    const float n = static_cast<float>(def.Chapter->Pictures.size());
    EXPECT_EQ(top.shownIndexInChapter, 2);
    // Indices start at 0 but the player sees numbers from 1, so index 2 reads "3". The start and
    // target labels follow the same rule.
    EXPECT_EQ(top.chapterProgressText->text(), "3");
    EXPECT_EQ(top.chapterStart->text(), "1");
    EXPECT_EQ(top.chapterTarget->text(),
              std::to_string(def.Chapter->LastPicture()->IndexInGame + 1));
    const float f0 = top.chapterProgressBar->fillAmount();
    game.Frames(1);
    // Each frame covers a tenth of the remaining gap, not of the whole bar. A gap of 0.2 shrinks
    // to 0.18, then to 0.162.
    EXPECT_NEAR(top.chapterProgressBar->fillAmount(), f0 + (2.0f / n - f0) * 0.1f, 1e-6f);
    // After 200 frames 0.9^200 of the gap is left, less than a billionth, so the bar has settled
    // well within the tolerance.
    game.Frames(200);
    EXPECT_NEAR(top.chapterProgressBar->fillAmount(), 2.0f / n, 1e-4f);
    const float x = top.chapterProgress->anchoredPosition().x;
    // The marker's x follows the fill linearly, from progressMinX at 0 to progressMaxX at 1.
    EXPECT_NEAR(x, top.progressMinX + (2.0f / n) * (top.progressMaxX - top.progressMinX), 1e-2f);
    EXPECT_LT(top.progressMinX, top.progressMaxX);

    // Called directly, so only the panel reacts and no picture is really sold. The number changes
    // at once, while the bar needs frames to reach 3/n.
    top.OnSellNewPicture();
    EXPECT_EQ(top.chapterProgressText->text(), "4");
    game.Frames(200);
    EXPECT_NEAR(top.chapterProgressBar->fillAmount(), 3.0f / n, 1e-4f);
    EXPECT_EQ(top.giftBox->GetCurrentStateName(), "gift_idle");
}

TEST(TopPanelProgress, SellingTheChaptersLastPictureFillsTheBarKeepsTheNumberAndOpensTheGift) {
    GameHarness game;
    const Chapter& first = *Chapters::Instance().AllPictures[0]->Chapter;
    const int last = first.LastPicture()->IndexInGame;
    // Selling `last` pictures covers indices 0 to last - 1, which leaves the chapter's final
    // picture to be drawn.
    BootAfterSelling(game, last, true);
    ASSERT_EQ(game.picture()->PicDef->IndexInGame, last);
    TopPanel& top = *game.hud()->topPanel;
    top.OnSellNewPicture();
    // The shown index is now one past the final valid one, which gives a share of exactly 1. The
    // number does not follow it and stays at last + 1.
    EXPECT_EQ(top.shownIndexInChapter, static_cast<int>(first.Pictures.size()));
    EXPECT_EQ(top.chapterProgressText->text(), std::to_string(last + 1));
    EXPECT_EQ(top.giftBox->GetCurrentStateName(), "gift_on");
    game.Frames(200);
    EXPECT_NEAR(top.chapterProgressBar->fillAmount(), 1.0f, 1e-4f);
}

TEST(TopPanelProgress, AFinishedChapterOnShowHasAFullBar) {
    GameHarness game;
    const Chapter& first = *Chapters::Instance().AllPictures[0]->Chapter;
    // One more sale than in the test above finishes the whole chapter. Without the tap the game
    // stays on the finished picture in ViewMode.
    BootAfterSelling(game, first.LastPicture()->IndexInGame + 1, false);
    ASSERT_EQ(game.picture()->drawMode, Mode::ViewMode);
    EXPECT_EQ(game.hud()->topPanel->shownIndexInChapter, static_cast<int>(first.Pictures.size()));
}

TEST(StartPageShow, ANewPlayerNeverSeesIt) {
    GameHarness game;
    game.Boot();
    game.Frames(1);
    EXPECT_FALSE(game.Find(popup_nodes::kStartPagePath)->activeSelf());
}

TEST(StartPageShow, ShowsTheLastLevelAndATapStartsTheNextPicture) {
    GameHarness game;
    // Four sales cover indices 0 to 3. The page therefore names level 4 over the picture at index
    // 3, and the tap moves on to index 4.
    BootAfterSelling(game, 4, false);
    engine::Node* page = game.Find(popup_nodes::kStartPagePath);
    ASSERT_TRUE(page->activeSelf());
    game.Frames(1);
    StartPage& start = *page->GetComponent<StartPage>();
    EXPECT_EQ(start.levelNumber->parameters().at("number"), "4");
    EXPECT_EQ(game.picture()->drawMode, Mode::ViewMode);
    EXPECT_EQ(game.picture()->PicDef->IndexInGame, 3);
    ASSERT_TRUE(game.Tap(popup_nodes::kStartPageTapAreaPath));
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(game.picture()->drawMode, Mode::DrawMode);
    EXPECT_EQ(game.picture()->PicDef->IndexInGame, 4);
}

TEST(Sounds, EachChildIsASoundByNameAndTheMusicPlaysByItself) {
    GameHarness game;
    game.Boot();
    game.Frames(1);
    engine::SilentAudioDriver& audio = *engine::Audio::Silent();
    SoundManager& sounds = *SoundManager::Instance();
    ASSERT_NE(sounds.Source("bgmusic"), nullptr);
    EXPECT_TRUE(sounds.Source("bgmusic")->loop());
    EXPECT_FALSE(sounds.Source("bgmusic")->IsPlaying()) << "read before the first frame was up";
    game.Frames(1);
    EXPECT_TRUE(sounds.Source("bgmusic")->IsPlaying());
    // Drops whatever was played during start-up, so that the count below covers just the two calls
    // that follow.
    audio.ClearPlays();
    sounds.Play(SoundManager::Sounds::Upgrade);
    // An unknown name is ignored without a play being recorded, hence the single entry.
    sounds.Play("no such sound");
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_NE(audio.plays()[0].clip.find("upgrade"), std::string::npos);
    EXPECT_FALSE(audio.plays()[0].loop);
    sounds.Stop("bgmusic");
    EXPECT_FALSE(sounds.Source("bgmusic")->IsPlaying());
}

TEST(Sounds, SoundOffPausesTheAudioAtStart) {
    GameHarness game;
    // Set before Boot because the test is about the saved setting being applied at start-up, not
    // about switching it during play.
    game.Progress().SoundOff(true);
    game.Boot();
    game.Frames(1);
    EXPECT_TRUE(engine::Audio::IsPaused());
}

}  // namespace
}  // namespace facet::test
