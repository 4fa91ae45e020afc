#pragma once
// One upgrade track: a ladder of levels, each with a value and the price of reaching it. The six
// tracks differ only in their tables, which their constructors fill.

#include <cstdint>
#include <string>
#include <vector>

namespace facet {

class Upgrade {
  public:
    virtual ~Upgrade() = default;

    bool IsEnabled = true;       // whether the panel may offer the next level
    float Multiplicator = 1.0f;  // boosters set 2 and back to 1
    int32_t CurrentLevel = 0;    // 0-based
    std::string Name;
    std::vector<float> Prices;  // Prices[k]: price of going from level k-1 to k; Prices[0] is 0
    std::vector<float> Values;  // Values[k]: value at level k

    // -1 at the last level.
    float getNextLevelPrice() const;
    bool isLastLevel() const;
    // The short money text of the next price, or "MAX" when there is none.
    std::string getNextLevelPriceString() const;
    float getCurrentValue() const;
    // The current value in the general float form: 0.6 prints as "0.6", 15 as "15".
    virtual std::string getCurrentValueString() const;
    void levelUp();
    void reset();
    // Picks the level whose value is within 0.001 of `value` (the last such level wins); no
    // match leaves the level as it is.
    void setCurrentValue(float value);

  protected:
    Upgrade() = default;
    Upgrade(const Upgrade&) = default;
    Upgrade& operator=(const Upgrade&) = default;

    // Extends the listed prices until there is one per value: each further price is `factor`
    // times the previous, and the factor shrinks by `decay` each step but never below `floor`.
    void ExtendPrices(float factor, float decay, float floor);
    // Extends the listed prices until there is one per value, each twice the previous.
    void ExtendPricesByDoubling();
    // A level read from the player's record, kept inside the table so that a damaged record
    // cannot index past it.
    void TakeLevel(int32_t level);
};

}  // namespace facet
