#pragma once
// Usage counters: how often panels were opened, pens and pigments used, rewards received, and
// at which picture a rewarded boost or doubling was first used. One record per process, loaded
// on first access from "a_progress.gd" in the persistent data folder; a missing key reads 0.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "progress/ordered_dictionary.h"
#include "progress/saturating.h"

namespace facet {

class AnalyticsProgress {
  public:
    OrderedDictionary<int64_t> LongValues;

    static constexpr const char* kFileName = "a_progress.gd";

    static AnalyticsProgress& Instance();
    static void ResetInstance();
    // The persistent data folder followed by "/a_progress.gd".
    static std::filesystem::path FilePath();

    // False (and the error logged) when writing failed; the record stays usable.
    bool SaveToDisk() const;

    int64_t getLongForKey(std::string_view key) const { return LongValues.Get(key); }
    void setLongForKey(std::string_view key, int64_t value) { LongValues.Set(key, value); }
    // Adds `delta`, stopping at the limits of a 64-bit count.
    void addToLongForKey(std::string_view key, int64_t delta) {
        LongValues.Set(key, SaturatingAdd(getLongForKey(key), delta));
    }

#define FACET_ANALYTICS_COUNTER(Name) \
    int64_t Name() const {            \
        return getLongForKey(#Name);  \
    }                                 \
    void Name(int64_t value) {        \
        setLongForKey(#Name, value);  \
    }                                 \
    void AddTo##Name(int64_t n) {     \
        addToLongForKey(#Name, n);    \
    }
    FACET_ANALYTICS_COUNTER(FirstMoneyBoosterLevel)
    FACET_ANALYTICS_COUNTER(FirstSpeedBoosterLevel)
    FACET_ANALYTICS_COUNTER(FirstSaleRewardedLevel)
    FACET_ANALYTICS_COUNTER(FirstBonusRewardedLevel)
    FACET_ANALYTICS_COUNTER(PenRewardNumber)
    FACET_ANALYTICS_COUNTER(PigmentPieceRewardNumber)
    FACET_ANALYTICS_COUNTER(PigmentRewardNumber)
    FACET_ANALYTICS_COUNTER(PensUseNumber)
    FACET_ANALYTICS_COUNTER(PigmentsUseNumber)
    FACET_ANALYTICS_COUNTER(ChapterButtonUseNumber)
    FACET_ANALYTICS_COUNTER(ItemsButtonUseNumber)
    FACET_ANALYTICS_COUNTER(ShopButtonUseNumber)
#undef FACET_ANALYTICS_COUNTER

    bool operator==(const AnalyticsProgress&) const = default;
};

}  // namespace facet
