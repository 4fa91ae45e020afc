/*
 * Checks the pure chapter rules: how tall a grid opens, where the list scrolls, which picture and
 * chapter to show, and which levels can be played. The rules take a Chapters object as an
 * argument, so the fixture builds its own small one from CSV text. Each test sets sold flags on
 * its pictures and then asks a rule for its answer, with no nodes or frames involved.
 */
#include "ui/chapters/chapter_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogue/catalogue_seams.h"
#include "catalogue/chapter.h"
#include "catalogue/chapters.h"
#include "catalogue/picture_def.h"
#include "engine/device/folders.h"
#include "game/game_records.h"
#include "progress/user_progress.h"
#include "support/temp_dir.h"

namespace facet {
namespace {

// Chapters of 5, 6 and 7 pictures, then one chapter with the rest of the catalogue.
class ChapterRulesTest : public testing::Test {
  protected:
    // Persistent data is redirected to a temporary directory and the records are reset before the
    // catalogue is built, so the tests start from the same state.
    ChapterRulesTest() {
        engine::Folders::OverridePersistentData(dir_.path());
        GameRecords::Reset();
        // Chapter A holds pictures 0 to 4, B holds 5 to 10, C holds 11 to 17, and D starts at 18.
        // The indices in the tests rest on these bounds.
        chapters_ = std::make_unique<Chapters>(
            "chapter_name,levels_count,max_draw_time\nA,5,60\nB,6,60\nC,7,60\nD,400,60\n");
    }
    // The body runs before the members are destroyed, so the override is lifted while the
    // directory still exists.
    ~ChapterRulesTest() override {
        GameRecords::Reset();
        engine::Folders::OverridePersistentData(std::nullopt);
    }

    // The index is inclusive: SellUpTo(4) sells five pictures, which is the whole of chapter A.
    void SellUpTo(int lastIndex) {
        for (int i = 0; i <= lastIndex; ++i)
            pic(i).IsSold = true;
    }
    void SellAll() {
        for (auto& p : chapters_->AllPictures)
            p->IsSold = true;
    }
    PictureDef& pic(int i) { return *chapters_->AllPictures[static_cast<size_t>(i)]; }
    const Chapters& chapters() const { return *chapters_; }

  private:
    test::TempDir dir_;
    std::unique_ptr<Chapters> chapters_;
};

TEST_F(ChapterRulesTest, SixPicturesOpenShortAndSevenTall) {
    // Six pictures is the largest count seen here with the short height; one more switches to the
    // tall one.
    EXPECT_FLOAT_EQ(chapter_rules::OpenHeight(*chapters().AllChapters[1]), 410.0f);
    EXPECT_FLOAT_EQ(chapter_rules::OpenHeight(*chapters().AllChapters[2]), 620.0f);
}

TEST_F(ChapterRulesTest, ScrollKeepsThePreviousHeaderAbove) {
    EXPECT_FLOAT_EQ(chapter_rules::ScrollYForChapter(0, 150.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(chapter_rules::ScrollYForChapter(1, 150.0f, 10.0f), 0.0f);
    // Two headers are scrolled away, each 150 high plus 10 of spacing: (3 - 1) * 160 = 320.
    // Chapter 1 gives 0 by the same sum, and chapter 0 stays at 0 instead of going to -160.
    EXPECT_FLOAT_EQ(chapter_rules::ScrollYForChapter(3, 150.0f, 10.0f), 320.0f);
}

TEST_F(ChapterRulesTest, AFinishedChapterOpensTheNextAtItsFirstPicture) {
    SellUpTo(4);
    EXPECT_EQ(chapter_rules::PictureToShow(chapters()), &pic(5));
}

TEST_F(ChapterRulesTest, AnUnfinishedChapterOpensAtTheLastSoldPicture) {
    SellUpTo(3);
    // The last sold picture is shown, not the next one to play, which would be 4.
    EXPECT_EQ(chapter_rules::PictureToShow(chapters()), &pic(3));
    EXPECT_EQ(chapter_rules::CurrentChapter(chapters()), chapters().AllChapters[0].get());
}

TEST_F(ChapterRulesTest, NothingSoldShowsNoPicture) {
    // Null is a normal answer before the first sale, and callers have to handle it. The current
    // chapter is still defined then.
    EXPECT_EQ(chapter_rules::PictureToShow(chapters()), nullptr);
    EXPECT_EQ(chapter_rules::CurrentChapter(chapters()), chapters().AllChapters[0].get());
}

TEST_F(ChapterRulesTest, OnlyTheNextUnsoldLevelIsPlayable) {
    SellUpTo(4);
    EXPECT_TRUE(chapter_rules::IsPlayable(chapters(), pic(5), false));
    EXPECT_FALSE(chapter_rules::IsPlayable(chapters(), pic(6), false));  // waits for 5
    EXPECT_FALSE(chapter_rules::IsPlayable(chapters(), pic(3), false));  // sold
    EXPECT_TRUE(chapter_rules::IsWaiting(chapters(), pic(6)));
    EXPECT_FALSE(chapter_rules::IsWaiting(chapters(), pic(0)));
}

TEST_F(ChapterRulesTest, EverythingSoldMakesEveryLevelPlayable) {
    SellAll();
    // With no unsold picture left there is no next level to wait for, so sold ones can be played
    // again.
    EXPECT_TRUE(chapter_rules::IsPlayable(chapters(), pic(0), false));
    EXPECT_TRUE(chapter_rules::IsPlayable(chapters(), pic(3), false));
    EXPECT_TRUE(chapter_rules::IsPlayable(chapters(), pic(200), false));
}

TEST_F(ChapterRulesTest, TheUnlockSwitchMakesAnyLevelPlayable) {
    // Nothing is sold here, so picture 100 would have to wait; the last argument overrides that.
    EXPECT_TRUE(chapter_rules::IsPlayable(chapters(), pic(100), true));
}

TEST_F(ChapterRulesTest, TheLastChapterIsKnown) {
    EXPECT_TRUE(chapter_rules::IsLastChapter(chapters(), *chapters().AllChapters.back()));
    EXPECT_FALSE(chapter_rules::IsLastChapter(chapters(), *chapters().AllChapters[0]));
}

TEST_F(ChapterRulesTest, AllSoldShowsTheLastPictureInTheLastChapter) {
    // No chapter follows the last one, so the rule for finished chapters can't move on and stays
    // at the final picture.
    SellAll();
    PictureDef* shown = chapter_rules::PictureToShow(chapters());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, chapters().AllPictures.back().get());
}

}  // namespace
}  // namespace facet
