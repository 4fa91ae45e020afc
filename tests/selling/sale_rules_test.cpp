/*
 * Checks the arithmetic of a sale against numbers worked out by hand, and the range through which
 * a pigment's lock fill moves. The sale rules are static functions that get all their inputs as
 * arguments, so no game or scene is started here. The lock fill cases first build a value with
 * For, then read its bounds and speed or advance it with Step.
 */
#include "selling/sale_rules.h"

#include <gtest/gtest.h>

#include <string_view>

#include "selling/pigment_lock_fill.h"

namespace facet {
namespace {

TEST(SaleRulesTest, PriceMultipliesAreaRewardSellAndPenPower) {
    // Pen power is a percentage on top of the product: 1000 * 2 * 3 = 6000, and 20 more percent
    // gives 7200. Power 0 leaves the product as it is.
    EXPECT_FLOAT_EQ(SaleRules::Price(1000.0f, 2.0f, 3.0f, 20.0f), 7200.0f);
    EXPECT_FLOAT_EQ(SaleRules::Price(1000.0f, 2.0f, 3.0f, 0.0f), 6000.0f);
}

struct RatingCase {
    // Becomes the suffix of the gtest case name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    float drawTime;
    std::string_view word;
};

class RatingKeyTest : public testing::TestWithParam<RatingCase> {};

// A chapter of 60 s: half of it (30 s) is the best rating, the full time or more the lowest;
// the bands are 6 s wide in between.
TEST_P(RatingKeyTest, FollowsTheDrawingTime) {
    // A band's lower edge already belongs to the slower rating: 35.9 s is still perfect, 36 s is
    // not.
    EXPECT_EQ(SaleRules::RatingKey(GetParam().drawTime, 60), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Bands, RatingKeyTest,
                         testing::Values(RatingCase{"Instant", 0.0f, "RATING_PERFECT"},
                                         RatingCase{"HalfTime", 30.0f, "RATING_PERFECT"},
                                         RatingCase{"JustBelowFirstBand", 35.9f, "RATING_PERFECT"},
                                         RatingCase{"FirstBand", 36.0f, "RATING_EXCELLENT"},
                                         RatingCase{"SecondBand", 42.0f, "RATING_WONDERFUL"},
                                         RatingCase{"ThirdBand", 48.0f, "RATING_BRAVO"},
                                         RatingCase{"LastBand", 54.0f, "RATING_GOOD"},
                                         RatingCase{"FullTime", 60.0f, "RATING_GOOD"},
                                         RatingCase{"Overtime", 600.0f, "RATING_GOOD"}),
                         [](const testing::TestParamInfo<RatingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(SaleRulesTest, RatingOfAChapterWithoutTimeDoesNotDivideIntoNonsense) {
    // With no chapter time the bands have zero width, so only a drawing time of 0 is perfect and a
    // longer one drops straight to the lowest rating.
    EXPECT_EQ(SaleRules::RatingKey(0.0f, 0), "RATING_PERFECT");
    EXPECT_EQ(SaleRules::RatingKey(5.0f, 0), "RATING_GOOD");
}

TEST(SaleRulesTest, CompletionSweepGrowsWithTheTriangleCountUpToItsLongest) {
    EXPECT_FLOAT_EQ(SaleRules::CompleteAnimationDuration(0, 0.5f, 1.0f, 100.0f), 0.5f);
    // Halfway to the 100 triangles of the longest sweep: 0.5 + (1.0 - 0.5) * 50 / 100 = 0.75.
    // Counts above 100 are held at 1.0.
    EXPECT_FLOAT_EQ(SaleRules::CompleteAnimationDuration(50, 0.5f, 1.0f, 100.0f), 0.75f);
    EXPECT_FLOAT_EQ(SaleRules::CompleteAnimationDuration(100, 0.5f, 1.0f, 100.0f), 1.0f);
    EXPECT_FLOAT_EQ(SaleRules::CompleteAnimationDuration(5000, 0.5f, 1.0f, 100.0f), 1.0f);
}

TEST(SaleRulesTest, PigmentsNeverCompound) {
    EXPECT_FLOAT_EQ(SaleRules::PigmentPrice(1000.0f, 25.0f), 1250.0f);
    EXPECT_FLOAT_EQ(SaleRules::PigmentPrice(1000.0f, 10.0f), 1100.0f);
    EXPECT_FLOAT_EQ(SaleRules::PigmentPrice(1000.0f, 0.0f), 1000.0f);
}

TEST(SaleRulesTest, HueShiftTurnsTheDominantHueToTheTarget) {
    // The dominant hue is in degrees, the target and the result in turns: 0.5 - 120 / 360 =
    // 0.1666667. A negative result is kept, not wrapped to 0.75.
    EXPECT_NEAR(SaleRules::HueShift(0.5f, 120.0f), 0.1666667f, 1e-6f);
    EXPECT_NEAR(SaleRules::HueShift(0.0f, 90.0f), -0.25f, 1e-6f);
}

TEST(SaleRulesTest, AwayEarningsAreASixtiethOfTheDrawingIncome) {
    EXPECT_DOUBLE_EQ(SaleRules::AwayEarnings(3600.0f, 5.0f, 0.0f), 300.0);
}

TEST(SaleRulesTest, AwayEarningsStopAtADay) {
    EXPECT_DOUBLE_EQ(SaleRules::AwayEarnings(48.0f * 3600.0f, 5.0f, 0.0f),
                     SaleRules::AwayEarnings(24.0f * 3600.0f, 5.0f, 0.0f));
    // 86400 s * 5 / 60 = 7200, the most that 5 per second can earn while away.
    EXPECT_DOUBLE_EQ(SaleRules::AwayEarnings(86400.0f, 5.0f, 0.0f), 7200.0);
}

TEST(SaleRulesTest, OfflineTrackRaisesAwayEarningsByItsPercentage) {
    const double plain = SaleRules::AwayEarnings(3600.0f, 5.0f, 0.0f);
    EXPECT_DOUBLE_EQ(SaleRules::AwayEarnings(3600.0f, 5.0f, 100.0f), plain * 2.0);
    // The percentage is added to the plain 100, so 500 gives six times the earnings, not five.
    EXPECT_DOUBLE_EQ(SaleRules::AwayEarnings(3600.0f, 5.0f, 500.0f), plain * 6.0);
}

TEST(PigmentLockFillTest, APieceOpensTheLockByOneShare) {
    // The first argument already counts the new piece: the lock goes from 3 of 5 shares closed to
    // 2 of 5.
    const PigmentLockFill fill = PigmentLockFill::For(3, 5);
    EXPECT_FLOAT_EQ(fill.start, 0.6f);
    EXPECT_FLOAT_EQ(fill.target, 0.4f);
    EXPECT_FLOAT_EQ(fill.speed, -0.2f);
}

TEST(PigmentLockFillTest, TheLastPieceOpensTheLockFully) {
    const PigmentLockFill fill = PigmentLockFill::For(3, 3);
    EXPECT_FLOAT_EQ(fill.start, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(fill.target, 0.0f);
}

TEST(PigmentLockFillTest, StepsStayBetweenStartAndTarget) {
    const PigmentLockFill fill = PigmentLockFill::For(3, 5);
    EXPECT_FLOAT_EQ(fill.Step(0.6f, 0.5f), 0.5f);
    // 0.45 - 0.2 * 10 would be far below zero, so the step stops at the target. A negative time
    // stops at the start in the same way.
    EXPECT_FLOAT_EQ(fill.Step(0.45f, 10.0f), 0.4f);
    EXPECT_FLOAT_EQ(fill.Step(0.6f, -1.0f), 0.6f);
}

TEST(PigmentLockFillTest, APigmentWithoutPiecesShowsAnOpenLock) {
    // Zero pieces must not end up as a divisor; both ends of the fill are 0 instead.
    const PigmentLockFill fill = PigmentLockFill::For(0, 0);
    EXPECT_FLOAT_EQ(fill.start, 0.0f);
    EXPECT_FLOAT_EQ(fill.target, 0.0f);
}

}  // namespace
}  // namespace facet
