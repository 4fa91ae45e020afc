/*
 * Answers price and value queries from two parallel tables indexed by CurrentLevel. Prices bound
 * levelUp while Values bound TakeLevel and setCurrentValue, so both need the same length before
 * levels are used.
 */
#include "economy/upgrade.h"

#include <algorithm>
#include <cmath>

#include "economy/money_text.h"
#include "engine/core/number_format.h"

namespace facet {

float Upgrade::getNextLevelPrice() const {
    if (isLastLevel())
        return -1.0f;
    return Prices[static_cast<std::size_t>(CurrentLevel + 1)];
}

bool Upgrade::isLastLevel() const {
    // The signed cast makes an empty table give -1 instead of wrapping, so level 0 then counts as
    // the last.
    return CurrentLevel >= static_cast<int32_t>(Prices.size()) - 1;
}

std::string Upgrade::getNextLevelPriceString() const {
    const float price = getNextLevelPrice();
    if (price > 0.0f)
        return Utils::getMoneyStringShort(static_cast<double>(price));
    return "MAX";
}

float Upgrade::getCurrentValue() const {
    return Values[static_cast<std::size_t>(CurrentLevel)] * Multiplicator;
}

std::string Upgrade::getCurrentValueString() const {
    return engine::NumberFormat::FormatGeneral(getCurrentValue());
}

void Upgrade::levelUp() {
    if (!isLastLevel())
        ++CurrentLevel;
}

void Upgrade::reset() {
    CurrentLevel = 0;
}

void Upgrade::setCurrentValue(float value) {
    for (std::size_t i = 0; i < Values.size(); ++i) {
        if (std::fabs(Values[i] - value) < 0.001f)
            CurrentLevel = static_cast<int32_t>(i);
    }
}

// Prices must already hold an entry to multiply. The factor is used before it decays: 3.2 with
// decay 0.95 multiplies first by 3.2, then by 3.04.
void Upgrade::ExtendPrices(float factor, float decay, float floor) {
    while (Prices.size() < Values.size()) {
        Prices.push_back(factor * Prices.back());
        factor = std::max(floor, factor * decay);
    }
}

void Upgrade::ExtendPricesByDoubling() {
    while (Prices.size() < Values.size())
        Prices.push_back(Prices.back() + Prices.back());
}

void Upgrade::TakeLevel(int32_t level) {
    // Values must not be empty, as clamp needs an upper bound of at least 0.
    const auto last = static_cast<int32_t>(Values.size()) - 1;
    CurrentLevel = std::clamp(level, 0, last);
}

}  // namespace facet
