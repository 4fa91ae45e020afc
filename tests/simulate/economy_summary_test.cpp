// What the plays add up to: medians and spreads, and chapters timed from sale to sale.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/simulate/economy_summary.h"

namespace facet::app {
namespace {

TEST(SpreadOf, MedianAndExtremes) {
    struct Case {
        std::vector<double> values;
        double median, min, max;
    };
    // No values give zeros rather than an error. The values come unsorted, and an even count takes
    // the mean of the middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4, and (2 + 3) / 2 = 2.5.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{3}, 3, 3, 3},
        {{5, 1, 3}, 3, 1, 5},
        {{4, 1, 3, 2}, 2.5, 1, 4},
    };
    for (const Case& c : cases) {
        const Spread s = SpreadOf(c.values);
        EXPECT_EQ(s.count, static_cast<int>(c.values.size()));
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.min, c.min);
        EXPECT_DOUBLE_EQ(s.max, c.max);
    }
}

// playSeconds runs from the start of the play, so it must grow from sale to sale; waiting and
// rewards belong to this one picture.
SoldPicture Sale(int level, int chapter, double playSeconds, double waiting, int rewards) {
    SoldPicture p;
    p.level = level;
    p.name = "pic" + std::to_string(level);
    p.chapter = chapter;
    p.playSeconds = playSeconds;
    p.waitingSeconds = waiting;
    p.rewardsTaken = rewards;
    p.drawingSeconds = 10.0f;
    p.chapterMaxSeconds = 40;
    return p;
}

TEST(Summarise, ChaptersAreTimedFromTheSaleBeforeTheirFirstPictureToTheSaleOfTheirLast) {
    PlaySet set;
    set.config = "shipped";
    set.rewards = true;
    set.seeds = {1, 2};
    set.chapterSizes = {2, 3};
    // Two chapters of 2 and 3 pictures; the second play went one picture less far.
    set.plays.push_back({Sale(1, 1, 3600, 60, 1), Sale(2, 1, 7200, 60, 1), Sale(3, 2, 9000, 30, 0),
                         Sale(4, 2, 10800, 30, 0), Sale(5, 2, 14400, 0, 2)});
    set.plays.push_back({Sale(1, 1, 1800, 0, 0), Sale(2, 1, 3600, 0, 0), Sale(3, 2, 5400, 120, 1),
                         Sale(4, 2, 7200, 0, 0)});
    const PlaySetSummary s = Summarise(set);
    EXPECT_EQ(s.plays, 2);
    ASSERT_EQ(s.pictures.size(), 4u);  // what every play reached
    // Index 1 is the second picture, sold at 7200 s in one play and 3600 s in the other: 2 h and 1
    // h, median 1.5.
    EXPECT_DOUBLE_EQ(s.pictures[1].playHours.median, 1.5);
    EXPECT_DOUBLE_EQ(s.pictures[1].playHours.min, 1.0);
    EXPECT_DOUBLE_EQ(s.pictures[1].playHours.max, 2.0);
    // The total ends at the last picture both plays reached, the fourth: 10800 s and 7200 s, or 3
    // h and 2 h. The first play's fifth sale at 14400 s does not count.
    EXPECT_DOUBLE_EQ(s.totalHours.median, (3.0 + 2.0) / 2.0);

    ASSERT_EQ(s.chapters.size(), 2u);
    const ChapterSummary& first = s.chapters[0];
    EXPECT_EQ(first.pictures, 2);
    EXPECT_TRUE(first.complete);
    // No sale comes before the first chapter, so it is timed from zero: 3600 s and 7200 s to its
    // second sale.
    EXPECT_DOUBLE_EQ(first.hours.min, 1.0);
    EXPECT_DOUBLE_EQ(first.hours.max, 2.0);
    // Waiting is summed over the chapter's pictures within a play before the spread is taken: 60 +
    // 60 s is 2 minutes in the first play, none in the second. Rewards go the same way, 2 and 0,
    // median 1.
    EXPECT_DOUBLE_EQ(first.waitingMinutes.max, 2.0);
    EXPECT_DOUBLE_EQ(first.rewardsTaken.median, 1.0);
    const ChapterSummary& second = s.chapters[1];
    EXPECT_EQ(second.pictures, 2);
    EXPECT_FALSE(second.complete);            // its third picture is not in every play
    EXPECT_DOUBLE_EQ(second.hours.min, 1.0);  // 3600 → 7200 s
    EXPECT_DOUBLE_EQ(second.hours.max, 1.0);  // 7200 → 10800 s
    EXPECT_DOUBLE_EQ(second.endHours.max, 3.0);
    // 30 + 30 s in the first play is 1 minute, 120 + 0 s in the second is 2.
    EXPECT_DOUBLE_EQ(second.waitingMinutes.min, 1.0);
    EXPECT_DOUBLE_EQ(second.waitingMinutes.max, 2.0);
}

TEST(Summarise, TablesHaveARowPerPictureAndPerChapter) {
    PlaySet set;
    set.config = "shipped";
    set.seeds = {1};
    set.chapterSizes = {2};
    set.plays.push_back({Sale(1, 1, 60, 0, 0), Sale(2, 1, 120, 0, 0)});
    const std::vector<PlaySetSummary> sets = {Summarise(set)};
    const std::string summary = SummaryCsv(sets);
    const std::string chapters = ChaptersCsv(sets);
    // Line ends include the header's: one header and two pictures make 3, one header and one
    // chapter make 2.
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 3);
    EXPECT_EQ(std::count(chapters.begin(), chapters.end(), '\n'), 2);
    EXPECT_NE(summary.find("drawing_seconds_median,drawing_seconds_min,drawing_seconds_max"),
              std::string::npos);
    // The chapter ends at 120 s, and 120 / 3600 is 0.0333333 h. The set leaves rewards at its
    // default, which is written as "on".
    EXPECT_NE(chapters.find("\nshipped,on,1,2,yes,1,0.0333333,"), std::string::npos) << chapters;
}

}  // namespace
}  // namespace facet::app
