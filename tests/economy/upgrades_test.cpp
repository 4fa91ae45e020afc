/*
 * Pins the upgrade tracks' tables and the rules for moving through them: values, prices, price
 * texts, the median price and the reward rate. A track is a current level that indexes two lists
 * of equal length, and most tests set that level directly and read the results. The tracks belong
 * to one shared instance that takes its levels from the player's record, so a test about loading
 * must fill the record before it first asks for the instance.
 */
#include "economy/upgrades.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "progress/user_progress.h"

namespace facet::test {
namespace {

using UpgradesTest = EconomyTest;

// The rate is 10 × pens × speed × width × reward, here 10 × 1 × 1 × 0.5 × 1 = 5. With six prices
// the median is the mean of the middle two, (400 + 810) / 2 = 605.
TEST_F(UpgradesTest, FreshGameEarnsFivePerSecondAndOffersTheFirstPrices) {
    auto& u = Upgrades::Instance();
    EXPECT_EQ(u.getRewardPerSecond(), 5.0f);
    EXPECT_EQ(u.Pens.getNextLevelPrice(), 100.0f);
    EXPECT_EQ(u.Speed.getNextLevelPrice(), 300.0f);
    EXPECT_EQ(u.Width.getNextLevelPrice(), 810.0f);
    EXPECT_EQ(u.Reward.getNextLevelPrice(), 400.0f);
    EXPECT_EQ(u.Sell.getNextLevelPrice(), 10000.0f);
    EXPECT_EQ(u.Offline.getNextLevelPrice(), 40000.0f);
    EXPECT_EQ(u.getMedianPrice(), 605.0);
}

// A price at index k is what reaching level k costs, so index 0 is 0: the player starts there.
// Both lists need the same length because one level indexes them both.
TEST_F(UpgradesTest, TracksHaveOnePricePerLevel) {
    auto& u = Upgrades::Instance();
    const struct {
        const Upgrade& track;
        const char* name;
        std::size_t levels;
        float firstValue;
        float lastValue;
    } tracks[] = {{u.Pens, "Pens", 40, 1, 40},        {u.Speed, "Speed", 50, 1, 50},
                  {u.Width, "Width", 26, 0.5f, 3.0f}, {u.Reward, "Reward", 100, 1, 100},
                  {u.Sell, "Sell", 94, 1, 1360},      {u.Offline, "Offline Earnings", 51, 0, 500}};
    for (const auto& t : tracks) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.track.Name, t.name);
        EXPECT_EQ(t.track.Values.size(), t.levels);
        EXPECT_EQ(t.track.Prices.size(), t.levels);
        EXPECT_EQ(t.track.Prices.front(), 0.0f);
        EXPECT_FLOAT_EQ(t.track.Values.front(), t.firstValue);
        EXPECT_FLOAT_EQ(t.track.Values.back(), t.lastValue);
    }
}

// The step is 1 up to index 9, then 5, 10 and 15 for eleven levels each, then 20. The indices
// checked are the ones on either side of each change: 10 to 15, 65 to 75, 175 to 190 and 340 to
// 360.
TEST_F(UpgradesTest, SellValuesWidenTheirSteps) {
    const auto& v = Upgrades::Instance().Sell.Values;
    EXPECT_EQ(v[9], 10.0f);
    EXPECT_EQ(v[10], 15.0f);
    EXPECT_EQ(v[20], 65.0f);
    EXPECT_EQ(v[21], 75.0f);
    EXPECT_EQ(v[31], 175.0f);
    EXPECT_EQ(v[32], 190.0f);
    EXPECT_EQ(v[42], 340.0f);
    EXPECT_EQ(v[43], 360.0f);
}

TEST_F(UpgradesTest, PricesGrowByADecayingFactorInSinglePrecision) {
    const auto& u = Upgrades::Instance();
    // Pens: 2650000 × 3.2, then the factor 3.2 × 0.95 = 3.04, and so on down to 2.5.
    float factor = 3.2f;
    float price = 2650000.0f;
    // The comparison is exact, so this loop must multiply in float and in the same order as the
    // table; a power formula or doubles could round differently. The factor is lowered after its
    // use: 3.2, 3.04, 2.888, 2.7436, about 2.606, and then 2.5, since 2.476 falls below the floor.
    for (std::size_t k = 10; k < 40; ++k) {
        price = factor * price;
        factor = std::max(2.5f, factor * 0.95f);
        EXPECT_EQ(u.Pens.Prices[k], price) << "level " << k;
    }
    EXPECT_EQ(u.Pens.Prices[10], 8480000.0f);
    // Width keeps its factor: 31000 × 3.5 × 3.5.
    EXPECT_EQ(u.Width.Prices[5], 31000.0f * 3.5f * 3.5f);
    // Offline doubles: level k costs 40000 × 2^(k-1).
    EXPECT_EQ(u.Offline.Prices[2], 80000.0f);
    // The large number is 2^49, for level 50. Doubling a float is exact, so equality holds even at
    // this size.
    EXPECT_EQ(u.Offline.Prices[50], 40000.0f * 562949953421312.0f);
    for (const Upgrade* t :
         {static_cast<const Upgrade*>(&u.Speed), static_cast<const Upgrade*>(&u.Reward),
          static_cast<const Upgrade*>(&u.Sell)}) {
        // Starting at 2 makes level 1 the first price compared, which leaves out the zero of level
        // 0.
        for (std::size_t k = 2; k < t->Prices.size(); ++k)
            EXPECT_GT(t->Prices[k], t->Prices[k - 1]) << t->Name << " level " << k;
    }
}

TEST_F(UpgradesTest, LastLevelHasNoPriceAndStays) {
    auto& pens = Upgrades::Instance().Pens;
    // The pens have 40 levels, so 39 is the last index. There the price is the marker -1 and not
    // an amount, and levelUp must leave the level as it is rather than step past the table.
    pens.CurrentLevel = 39;
    EXPECT_TRUE(pens.isLastLevel());
    EXPECT_EQ(pens.getNextLevelPrice(), -1.0f);
    EXPECT_EQ(pens.getNextLevelPriceString(), "MAX");
    pens.levelUp();
    EXPECT_EQ(pens.CurrentLevel, 39);
    EXPECT_EQ(pens.getCurrentValue(), 40.0f);
    pens.reset();
    EXPECT_EQ(pens.CurrentLevel, 0);
}

// A finished track stays in the list as -1 instead of dropping out, so the median is still taken
// over six numbers. It moves only once three tracks are finished and -1 becomes one of the middle
// two.
TEST_F(UpgradesTest, MedianCountsALastLevelAsMinusOne) {
    auto& u = Upgrades::Instance();
    u.Pens.CurrentLevel = 39;
    // -1, 300, 400, 810, 10000, 40000.
    EXPECT_EQ(u.getMedianPrice(), 605.0);
    u.Speed.CurrentLevel = 49;
    // -1, -1, 400, 810, ...
    EXPECT_EQ(u.getMedianPrice(), 605.0);
    u.Reward.CurrentLevel = 99;
    // -1, -1, -1, 810, 10000, 40000.
    EXPECT_EQ(u.getMedianPrice(), (810.0 - 1.0) / 2.0);
}

TEST_F(UpgradesTest, PriceTextsUseTheShortMoneyForm) {
    auto& u = Upgrades::Instance();
    EXPECT_EQ(u.Pens.getNextLevelPriceString(), "100");
    EXPECT_EQ(u.Width.getNextLevelPriceString(), "810");
    EXPECT_EQ(u.Sell.getNextLevelPriceString(), "10K");
}

TEST_F(UpgradesTest, ValueTextsUseTheGeneralFloatForm) {
    auto& u = Upgrades::Instance();
    EXPECT_EQ(u.Width.getCurrentValueString(), "0.5");
    u.Width.CurrentLevel = 1;
    EXPECT_EQ(u.Width.getCurrentValueString(), "0.6");
    u.Sell.CurrentLevel = 11;
    EXPECT_EQ(u.Sell.getCurrentValueString(), "20");
}

// The levels give 2 pens, speed 3, width 1.0 and reward 4, so the rate is 10 × 2 × 3 × 1 × 4 =
// 240.
TEST_F(UpgradesTest, RewardRateMultipliesTheFourTracks) {
    auto& u = Upgrades::Instance();
    u.Pens.CurrentLevel = 1;
    u.Speed.CurrentLevel = 2;
    u.Width.CurrentLevel = 5;
    u.Reward.CurrentLevel = 3;
    EXPECT_EQ(u.Width.getCurrentValue(), 1.0f);
    EXPECT_EQ(u.getRewardPerSecond(), 240.0f);
}

TEST_F(UpgradesTest, WidthRealValueIsHalfTheTrackValue) {
    auto& w = Upgrades::Instance().Width;
    EXPECT_EQ(w.getRealValue(), 0.25f);
    w.CurrentLevel = 25;
    EXPECT_FLOAT_EQ(w.getRealValue(), 1.5f);
}

TEST_F(UpgradesTest, SetCurrentValuePicksTheMatchingLevel) {
    auto& w = Upgrades::Instance().Width;
    // Width rises by 0.1 a level from 0.5, so 1.7 is level 12. The track ends at 3.0, which leaves
    // 9.0 without a match.
    w.setCurrentValue(1.7f);
    EXPECT_EQ(w.CurrentLevel, 12);
    w.setCurrentValue(9.0f);  // no such value: unchanged
    EXPECT_EQ(w.CurrentLevel, 12);
}

TEST_F(UpgradesTest, LevelsComeFromThePlayersRecordOnce) {
    auto& record = UserProgress::Instance();
    record.PenLevel = 3;
    record.SpeedLevel = 4;
    record.WidthLevel = 5;
    record.RewardLevel = 6;
    record.SellLevel = 7;
    record.OfflineLevel(8);
    // This first call copies the levels, so the record has to be complete by now; the change to
    // PenLevel further down no longer reaches the track.
    auto& u = Upgrades::Instance();
    EXPECT_EQ(u.Pens.CurrentLevel, 3);
    EXPECT_EQ(u.Speed.CurrentLevel, 4);
    EXPECT_EQ(u.Width.CurrentLevel, 5);
    EXPECT_EQ(u.Reward.CurrentLevel, 6);
    EXPECT_EQ(u.Sell.CurrentLevel, 7);
    EXPECT_EQ(u.Offline.CurrentLevel, 8);
    record.PenLevel = 9;  // later changes are the panel's to copy
    EXPECT_EQ(Upgrades::Instance().Pens.CurrentLevel, 3);
}

TEST_F(UpgradesTest, LevelsOutsideTheTableAreKeptInside) {
    // A damaged record must not index past the table.
    UserProgress::Instance().PenLevel = 1000;
    // The other end of the range: a negative level becomes 0, as one that is too high becomes the
    // last.
    UserProgress::Instance().SpeedLevel = -5;
    auto& u = Upgrades::Instance();
    EXPECT_EQ(u.Pens.CurrentLevel, 39);
    EXPECT_EQ(u.Speed.CurrentLevel, 0);
    EXPECT_EQ(u.Pens.getCurrentValue(), 40.0f);
}

TEST_F(UpgradesTest, EnableAllSwitchesEveryTrack) {
    auto& u = Upgrades::Instance();
    u.EnableAllUpgrades(false);
    for (const Upgrade* t : std::initializer_list<const Upgrade*>{&u.Pens, &u.Speed, &u.Width,
                                                                  &u.Reward, &u.Sell, &u.Offline})
        EXPECT_FALSE(t->IsEnabled) << t->Name;
    u.EnableAllUpgrades(true);
    EXPECT_TRUE(u.Offline.IsEnabled);
}

}  // namespace
}  // namespace facet::test
