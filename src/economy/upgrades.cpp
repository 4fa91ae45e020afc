/*
 * Holds the one set of upgrade tracks in a function-local pointer and derives two figures from
 * those tracks: the reward rate and a mid-range next-level price. Neither figure is stored, so
 * each call asks the tracks again.
 */
#include "economy/upgrades.h"

#include <algorithm>
#include <array>
#include <memory>

namespace facet {

namespace {

std::unique_ptr<Upgrades>& instance() {
    static std::unique_ptr<Upgrades> set;
    return set;
}

}  // namespace

Upgrades& Upgrades::Instance() {
    auto& set = instance();
    if (!set)
        set.reset(new Upgrades());
    return *set;
}

// A reference taken from Instance() earlier dangles after this call, so fetch the set again
// instead of keeping it across a reset.
void Upgrades::ResetInstance() {
    instance().reset();
}

float Upgrades::getRewardPerSecond() const {
    // Kept in this order and in 32-bit floats: the rate must match to the last bit wherever it
    // is recomputed.
    float rate = Pens.getCurrentValue() * Speed.getCurrentValue();
    rate = rate * Width.getCurrentValue();
    rate = rate * 10.0f;
    rate = rate * Reward.getCurrentValue();
    return rate;
}

void Upgrades::EnableAllUpgrades(bool value) {
    for (Upgrade* track : std::array<Upgrade*, 6>{&Pens, &Speed, &Width, &Reward, &Sell, &Offline})
        track->IsEnabled = value;
}

double Upgrades::getMedianPrice() const {
    std::array<float, 6> prices{Pens.getNextLevelPrice(),   Speed.getNextLevelPrice(),
                                Reward.getNextLevelPrice(), Width.getNextLevelPrice(),
                                Sell.getNextLevelPrice(),   Offline.getNextLevelPrice()};
    // With six prices the middle pair sits at indexes 2 and 3: -1, 10, 20, 40, 80, 90 gives (20 +
    // 40) / 2 = 30.
    std::sort(prices.begin(), prices.end());
    return (static_cast<double>(prices[2]) + static_cast<double>(prices[3])) / 2.0;
}

}  // namespace facet
