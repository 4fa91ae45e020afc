/*
 * Fills each track's tables and then restores its saved level. The order inside the constructors
 * matters: the length of Values decides how many prices are added and the highest level TakeLevel
 * accepts, and the last listed price seeds the extension.
 */
#include "economy/upgrade_tracks.h"

#include "progress/user_progress.h"

namespace facet {

namespace {

// Values first, first + 1, ... for `count` levels.
std::vector<float> Counting(int first, int count) {
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<float>(first + i));
    return values;
}

}  // namespace

PensUpgrade::PensUpgrade() {
    Name = "Pens";
    Values = Counting(1, 40);
    Prices = {0, 100, 200, 1670, 5310, 18600, 66000, 230000, 787000, 2650000};
    // Thirty prices follow the ten listed: the first is 3.2 * 2650000 = 8480000, the next 3.04
    // times that. From the sixth on the factor stays at 2.5, since five decays would bring it to
    // about 2.48.
    ExtendPrices(3.2f, 0.95f, 2.5f);
    TakeLevel(UserProgress::Instance().PenLevel);
}

SpeedUpgrade::SpeedUpgrade() {
    Name = "Speed";
    Values = Counting(1, 50);
    Prices = {0, 300, 400, 1200, 1640, 6640, 31600, 156000};
    ExtendPrices(2.5f, 0.9f, 1.7f);
    TakeLevel(UserProgress::Instance().SpeedLevel);
}

WidthUpgrade::WidthUpgrade() {
    Name = "Width";
    for (int i = 0; i <= 25; ++i)
        Values.push_back(static_cast<float>(i) * 0.1f + 0.5f);
    Prices = {0, 810, 4590, 31000};
    // A constant factor: no decay.
    ExtendPrices(3.5f, 1.0f, 3.5f);
    TakeLevel(UserProgress::Instance().WidthLevel);
}

float WidthUpgrade::getRealValue() const {
    // Any multiplicator is already included; at 1, the top value 3.0 gives a width of 1.5.
    return getCurrentValue() * 0.5f;
}

RewardUpgrade::RewardUpgrade() {
    Name = "Reward";
    Values = Counting(1, 100);
    Prices = {0,     400,   500,   1060,   2070,   3840,   6880,   12000,   20500,
              34600, 57700, 95100, 155000, 253000, 408000, 656000, 1050000, 1670000};
    ExtendPrices(1.6f, 0.99f, 1.5f);
    TakeLevel(UserProgress::Instance().RewardLevel);
}

SellUpgrade::SellUpgrade() {
    Name = "Sell";
    Values = Counting(1, 10);
    // Ever wider steps: 11 of +5, 11 of +10, 11 of +15, then 51 of +20.
    const int steps[][2] = {{11, 5}, {11, 10}, {11, 15}, {51, 20}};
    // Continues from the 10 that Counting ends on: 10 + 55 + 110 + 165 + 1020 = 1360, at the 94th
    // value.
    for (const auto& [count, step] : steps) {
        for (int i = 0; i < count; ++i)
            Values.push_back(Values.back() + static_cast<float>(step));
    }
    Prices = {0, 10000};
    ExtendPrices(2.0f, 0.95f, 1.5f);
    TakeLevel(UserProgress::Instance().SellLevel);
}

OfflineUpgrade::OfflineUpgrade() {
    Name = "Offline Earnings";
    for (int i = 0; i <= 50; ++i)
        Values.push_back(static_cast<float>(i * 10));
    Prices = {0, 40000};
    // The last listed price must be above zero, or doubling would add only zeros; here 40000 leads
    // to 80000, then 160000.
    ExtendPricesByDoubling();
    TakeLevel(UserProgress::Instance().OfflineLevel());
}

}  // namespace facet
