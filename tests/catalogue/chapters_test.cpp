/*
 * Checks the built-in picture table and the chapters that a configuration text lays over it, then
 * the questions asked of both: which picture comes next, which chapter is complete, what a name or
 * index finds. A configuration is accepted only when its counts reach all 309 pictures, so the
 * texts meant to load add up to at least that. Sold state passes through the shared player record:
 * new Chapters objects pick it up and Sold() writes to it, so the order of building and selling
 * matters within a test.
 */
#include "catalogue/chapters.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "catalogue/catalogue_table.h"
#include "catalogue/config_error.h"
#include "catalogue_fixture.h"
#include "engine/core/random.h"

namespace facet::test {
namespace {

class ChaptersTest : public CatalogueTest {
  protected:
    // The default sizes add up to 10 + 100 + 199 = 309, the whole table; a smaller sum would make
    // the constructor throw.
    Chapters Build(std::initializer_list<int> counts = {10, 100, 199}) {
        return Chapters(ChaptersConfig(counts));
    }
    // The last index is included, so 9 sells ten pictures. The sales also reach the player record
    // and show in any Chapters built later in the same test.
    static void SellUpTo(Chapters& c, int lastIndex) {
        for (int i = 0; i <= lastIndex; ++i)
            c.AllPictures[static_cast<std::size_t>(i)]->Sold();
    }
};

// Callers name T explicitly because it cannot be deduced from a lambda; once T is fixed, the
// captureless lambda converts to the function pointer.
template <typename T>
std::map<T, int> Histogram(const Chapters& c, T (*of)(const PictureDef&)) {
    std::map<T, int> counts;
    for (const auto& p : c.AllPictures)
        ++counts[of(*p)];
    return counts;
}

TEST_F(ChaptersTest, TableHoldsTheGamesPicturesInOrder) {
    const Chapters c = Build();
    ASSERT_EQ(c.AllPictures.size(), 309u);
    EXPECT_EQ(c.AllPictures[0]->Name, "origami");
    EXPECT_EQ(c.AllPictures[1]->Name, "ship_origami");
    EXPECT_EQ(c.AllPictures[187]->Name, "ip3d_60");
    EXPECT_EQ(c.AllPictures[303]->Name, "ip3d_41");
    EXPECT_EQ(c.AllPictures[308]->Name, "hambuger_food");

    using W = std::map<float, int>;
    // The counts of each histogram add up to 309, so adding a picture changes all of them, while
    // editing one value moves a single count from one key to another. Float keys must match
    // exactly.
    EXPECT_EQ(Histogram<float>(c, [](const PictureDef& p) { return p.TargetWidth; }), (W{{80, 269},
                                                                                         {70, 11},
                                                                                         {100, 11},
                                                                                         {50, 6},
                                                                                         {60, 5},
                                                                                         {90, 2},
                                                                                         {3, 1},
                                                                                         {4, 1},
                                                                                         {12, 1},
                                                                                         {30, 1},
                                                                                         {35, 1}}));
    using T = std::map<std::string, int>;
    EXPECT_EQ(
        Histogram<std::string>(c, [](const PictureDef& p) { return p.Type; }),
        (T{{"new", 155}, {"new3", 57}, {"new2", 42}, {"old", 42}, {"t", 11}, {"tutorial", 2}}));
    // The key -1 is the value a picture gets when it is constructed without a factor.
    EXPECT_EQ(Histogram<float>(c, [](const PictureDef& p) { return p.ProgressiveZK; }),
              (W{{1.5f, 212},
                 {2, 67},
                 {-1, 17},
                 {1.25f, 9},
                 {1.17f, 1},
                 {1.2f, 1},
                 {1.3f, 1},
                 {1.4f, 1}}));
    using D = std::map<DrawOrder, int>;
    EXPECT_EQ(Histogram<DrawOrder>(c, [](const PictureDef& p) { return p.FirstTimeDrawOrder; }),
              (D{{DrawOrder::ClosestToPoint, 307}, {DrawOrder::FileOrder, 2}}));
    using B = std::map<bool, int>;
    EXPECT_EQ(Histogram<bool>(c, [](const PictureDef& p) { return p.EnableXYOffsets; }),
              (B{{true, 307}, {false, 2}}));
    // The two file-order rows are the two without offsets.
    for (const auto& p : c.AllPictures)
        EXPECT_EQ(p->FirstTimeDrawOrder == DrawOrder::FileOrder, !p->EnableXYOffsets) << p->Name;

    // Duplicates collapse in the set, so a full size proves uniqueness. It matters because sales
    // are recorded by name: two pictures sharing one would share their sold count.
    std::set<std::string> names;
    for (const auto& p : c.AllPictures)
        names.insert(p->Name);
    EXPECT_EQ(names.size(), 309u) << "every picture name is unique";
}

TEST_F(ChaptersTest, ConstructorFormsFillTheDefaults) {
    const PictureDef full("a", 7, "t", 1.25f, DrawOrder::Random, false);
    EXPECT_EQ(full.TargetWidth, 7.0f);
    EXPECT_EQ(full.FirstTimeDrawOrder, DrawOrder::Random);
    EXPECT_FALSE(full.EnableXYOffsets);
    const PictureDef withFactor("a", 7, "t", 1.25f);
    EXPECT_EQ(withFactor.FirstTimeDrawOrder, DrawOrder::ClosestToPoint);
    EXPECT_TRUE(withFactor.EnableXYOffsets);
    // The type of the fourth argument picks the form: a float is the factor, a DrawOrder is the
    // order, and whichever is not given takes its default.
    const PictureDef withOrder("a", 7, "t", DrawOrder::LayersRandom);
    EXPECT_EQ(withOrder.ProgressiveZK, -1.0f);
    EXPECT_EQ(withOrder.FirstTimeDrawOrder, DrawOrder::LayersRandom);
    const PictureDef plain("a", 7, "t");
    EXPECT_EQ(plain.ProgressiveZK, -1.0f);
    EXPECT_EQ(plain.FirstTimeDrawOrder, DrawOrder::ClosestToPoint);
    EXPECT_TRUE(plain.EnableXYOffsets);
    // The icon path lies in the persistent data folder, which the fixture has pointed at its
    // temporary folder before any picture is made.
    EXPECT_EQ(plain.IconPath, (dir().path() / "a.png").string());
}

TEST_F(ChaptersTest, SoldStateComesFromTheRecordAndSalesGoBack) {
    // The sale is recorded before the table is built, so golf, at index 7, comes up sold without
    // Sold() being called on it.
    UserProgress::Instance().incrementSoldCount("golf");
    Chapters c = Build();
    EXPECT_TRUE(c.AllPictures[7]->IsSold);
    EXPECT_FALSE(c.AllPictures[0]->IsSold);
    c.AllPictures[0]->Sold();
    EXPECT_TRUE(c.AllPictures[0]->IsSold);
    EXPECT_EQ(UserProgress::Instance().getSoldCount("origami"), 1);
}

TEST_F(ChaptersTest, ChaptersTakeConsecutiveRuns) {
    // The counts 5 + 4 + 300 cover the table, giving the second chapter indices 5 to 8. The extra
    // notes column is accepted, and lines may leave it out.
    const Chapters c(
        "chapter_name,levels_count,max_draw_time,notes\nFirst,5,40,x\nSecond,4,90\nRest,300,180\n");
    ASSERT_EQ(c.AllChapters.size(), 3u);
    EXPECT_EQ(c.AllChapters[1]->FirstPicture()->IndexInGame, 5);
    EXPECT_EQ(c.AllChapters[1]->LastPicture()->IndexInGame, 8);
    for (std::size_t i = 0; i < c.AllPictures.size(); ++i) {
        const PictureDef& p = *c.AllPictures[i];
        ASSERT_NE(p.Chapter, nullptr);
        EXPECT_EQ(p.IndexInGame, static_cast<int>(i));
        // Both indices must lead back to the same object, not to a copy: the chapter's list points
        // into AllPictures.
        EXPECT_EQ(p.Chapter->Pictures[static_cast<std::size_t>(p.IndexInChapter)], &p);
    }
    EXPECT_EQ(c.AllPictures[4]->MaxDrawingTime, 40);
    EXPECT_EQ(c.AllPictures[5]->MaxDrawingTime, 90);
    EXPECT_EQ(c.AllPictures[308]->MaxDrawingTime, 180);
}

TEST_F(ChaptersTest, AShortLineReusesThePreviousValues) {
    // The second chapter repeats the count and time of the first.
    const Chapters c("chapter_name,levels_count,max_draw_time\nA,100,45\nB\nC,109,120\n");
    // With the repeated 100 for B the counts come to 100 + 100 + 109 = 309, so the text also
    // passes the coverage check.
    ASSERT_EQ(c.AllChapters.size(), 3u);
    EXPECT_EQ(c.AllChapters[1]->Pictures.size(), 100u);
    EXPECT_EQ(c.AllChapters[1]->Pictures[0]->MaxDrawingTime, 45);
}

TEST_F(ChaptersTest, AnOverlongChapterReceivesOnlyThePicturesLeft) {
    // The first chapter takes 300 of the 309 pictures and the second gets the remaining 9 of its
    // 50. Nothing is left for the third, so it is not created at all.
    const Chapters c(ChaptersConfig({300, 50, 7}));
    ASSERT_EQ(c.AllChapters.size(), 2u);
    EXPECT_EQ(c.AllChapters[1]->Pictures.size(), 9u);
    EXPECT_EQ(c.AllChapters[1]->LastPicture(), c.AllPictures.back().get());
}

TEST_F(ChaptersTest, ChaptersThatLeavePicturesOutAreRefused) {
    // Levels count from one, so with 10 + 20 = 30 pictures placed, the first one without a chapter
    // is index 30, level 31.
    try {
        Chapters c(ChaptersConfig({10, 20}));
        FAIL() << "expected a configuration error";
    } catch (const ConfigError& e) {
        EXPECT_STREQ(e.what(),
                     "Configs/chapters.config: the chapters hold 30 pictures but the game has 309; "
                     "pictures from level 31 on would have no chapter");
    }
    // An empty name ends the chapters early, with the same result.
    EXPECT_THROW(Chapters("chapter_name,levels_count,max_draw_time\nA,10,60\n,299,60\n"),
                 ConfigError);
}

TEST_F(ChaptersTest, MalformedChapterLinesAreRefused) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"chapter_name,levels_count,max_draw_time\nA,ten,60\n",
         "Configs/chapters.config, line 2, column \"levels_count\": \"ten\" is not a whole number"},
        {"chapter_name,levels_count,max_draw_time\nA,309,60,extra\n",
         "Configs/chapters.config, line 2, column 4: the line has 4 fields but the header names "
         "only 3"},
        {"chapter_name,levels_count\nA,309\n",
         "Configs/chapters.config: the header has no column \"max_draw_time\""},
        {"chapter_name,levels_count,max_draw_time\nA,0,60\nB,309,60\n",
         "Configs/chapters.config, line 2, column \"levels_count\": a chapter needs at least one "
         "picture"},
        {"chapter_name,levels_count,max_draw_time\nA,309,0\n",
         "Configs/chapters.config, line 2, column \"max_draw_time\": the drawing time must be at "
         "least one second"},
    };
    for (const auto& c : cases) {
        try {
            Chapters chapters(c.text);
            // A non-fatal failure lets the remaining cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(ChaptersTest, NothingSoldStartsAtTheFirstPicture) {
    const Chapters c = Build();
    EXPECT_EQ(c.GetLastDrawnPicture(), nullptr);
    EXPECT_EQ(c.GetNextPicture()->Name, "origami");
    EXPECT_FALSE(c.AllPicsComplete());
}

TEST_F(ChaptersTest, NextPictureFollowsTheUnbrokenRunOfSales) {
    Chapters c = Build();
    SellUpTo(c, 9);
    EXPECT_EQ(c.GetLastDrawnPicture()->IndexInGame, 9);
    EXPECT_EQ(c.GetNextPicture()->IndexInGame, 10);

    // Without the reset the ten sales above would still be in the record, and the new table would
    // start with them sold.
    UserProgress::ResetInstance();  // a new player
    Chapters gap = Build();
    gap.AllPictures[0]->Sold();
    gap.AllPictures[1]->Sold();
    // Picture 3 is sold but 2 is not. The run ends at the first gap, so the later sale counts
    // neither for the last drawn picture nor for the next.
    gap.AllPictures[3]->Sold();
    EXPECT_EQ(gap.GetLastDrawnPicture()->IndexInGame, 1);
    EXPECT_EQ(gap.GetNextPicture()->IndexInGame, 2);
}

TEST_F(ChaptersTest, NextAfterTheFinalPictureIsItselfUntilItIsSold) {
    Chapters c = Build();
    PictureDef& last = *c.AllPictures.back();
    EXPECT_EQ(c.GetNextPicture(last), &last);
    // Given a picture, the next one is simply its successor, 41 to 42, even though nothing has
    // been sold.
    EXPECT_EQ(c.GetNextPicture(*c.AllPictures[41])->IndexInGame, 42);
}

TEST_F(ChaptersTest, OnceTheLastPictureIsSoldPicturesAreRandom) {
    Chapters c = Build();
    // Selling the final picture alone is enough: the 308 before it are still unsold, yet the game
    // counts as complete.
    c.AllPictures.back()->Sold();
    EXPECT_TRUE(c.AllPicsComplete());
    engine::Random::Global().Seed(7);
    std::set<int> seen;
    // Two draws a round make 6000 over the 303 indices from 5 to 307, about twenty for each, so
    // both ends should turn up. The fixed seed makes the draws repeatable.
    for (int i = 0; i < 3000; ++i) {
        // The picture passed in no longer matters: the successor of index 3 would be 4, which lies
        // below the allowed range.
        for (const PictureDef* p : {c.GetNextPicture(), c.GetNextPicture(*c.AllPictures[3])}) {
            ASSERT_GE(p->IndexInGame, 5);
            ASSERT_LE(p->IndexInGame, 307);
            seen.insert(p->IndexInGame);
        }
    }
    // Both ends of the range come up: the draw is not off by one.
    EXPECT_TRUE(seen.count(5));
    EXPECT_TRUE(seen.count(307));
}

TEST_F(ChaptersTest, LookupByNameIgnoresCase) {
    const Chapters c = Build();
    EXPECT_EQ(c.GetPictureByName("ORIGAMI"), c.AllPictures[0].get());
    EXPECT_EQ(c.GetPictureByName("Ship_Origami"), c.AllPictures[1].get());
    EXPECT_EQ(c.GetPictureByName("no_such_picture"), nullptr);
    // A prefix is not enough; the whole name has to match.
    EXPECT_EQ(c.GetPictureByName("origam"), nullptr);
}

TEST_F(ChaptersTest, ChapterLookupAndTitles) {
    // Nine chapters of 5 and one of 264 make 309. Ten chapters have indices 0 to 9, so -1 and 10
    // are the nearest invalid ones, and the title number is the index plus one.
    const Chapters c = Build({5, 5, 5, 5, 5, 5, 5, 5, 5, 264});
    EXPECT_EQ(c.GetChapterByIndex(-1), nullptr);
    EXPECT_EQ(c.GetChapterByIndex(10), nullptr);
    EXPECT_EQ(c.GetChapterByIndex(0)->TitleKey, "CHAPTER1");
    EXPECT_EQ(c.GetChapterByIndex(9)->TitleKey, "CHAPTER10");
}

TEST_F(ChaptersTest, AChapterIsCompletedWhenEveryPictureIsSold) {
    Chapters c = Build();
    const Chapter& first = *c.AllChapters[0];
    // Nine of the ten pictures are sold, one short of completing the chapter.
    SellUpTo(c, 8);
    EXPECT_FALSE(first.IsCompleted());
    c.AllPictures[9]->Sold();
    EXPECT_TRUE(first.IsCompleted());
    // A chapter without pictures counts as completed, since none is unsold, and its first and last
    // pictures are null, so callers must check before using them.
    EXPECT_TRUE(Chapter(3).IsCompleted());
    EXPECT_EQ(Chapter(3).FirstPicture(), nullptr);
    EXPECT_EQ(Chapter(3).LastPicture(), nullptr);
}

}  // namespace
}  // namespace facet::test
