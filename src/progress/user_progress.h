#pragma once
// The player's record: upgrade levels, money, the last close time, sold counts and a key store of
// further counters and flags that shares the sold-count dictionary. One record per process,
// loaded on first access from "progress5.gd" in the persistent data folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "progress/date_time.h"
#include "progress/ordered_dictionary.h"

namespace facet {

class UserProgress {
  public:
    // Fields in the order the file stores them.
    int32_t PenLevel = 0;
    int32_t SpeedLevel = 0;
    int32_t WidthLevel = 0;
    int32_t RewardLevel = 0;
    int32_t SellLevel = 0;
    int32_t CurrentLevel = 0;       // carried in the file, not used by the game
    int32_t CurrentLevelValue = 0;  // carried in the file, not used by the game
    int32_t LastSeenPicture = 0;    // carried in the file, not used by the game
    double Money = 0.0;
    DateTime LastClosedTime = DateTime::MinValue();
    OrderedDictionary<int32_t> SoldCount;  // sold counts and the key store
    std::optional<OrderedDictionary<bool>> PicStarted{std::in_place};  // may be null in a file

    static constexpr const char* kFileName = "progress5.gd";

    // The record, loaded (or created) on first access.
    static UserProgress& Instance();
    // Forgets the record so that the next Instance() loads it again (tests, data reset).
    static void ResetInstance();
    // The persistent data folder followed by "/progress5.gd".
    static std::filesystem::path FilePath();

    // Writes the whole record and returns once it is on the disk (after any save asked for
    // before); false (and the error logged) when that failed. The in-memory record stays usable
    // either way. For pausing and leaving.
    bool SaveToDisk();
    // The same without waiting: the bytes are taken now and written off the game's thread, in
    // order with every other save (RecordSaver). For saves during play, such as a purchase.
    void SaveSoon();

    void incrementSoldCount(std::string_view name);
    int32_t getSoldCount(std::string_view name) const;
    int32_t getIntForKey(std::string_view key) const;
    void setIntForKey(std::string_view key, int32_t value);
    // Adds `delta` to an integer key, stopping at the limits of a 32-bit count.
    void addToIntForKey(std::string_view key, int32_t delta);
    bool getBoolForKey(std::string_view key) const;
    void setBoolForKey(std::string_view key, bool value);
    bool getIsStarted(std::string_view name);
    void setIsStarted(std::string_view name, bool value);
    void clear();

    // Properties over the key store.
    bool NoAds() const { return getBoolForKey("no_ads"); }
    void NoAds(bool v) { setBoolForKey("no_ads", v); }
    bool SuperBundleBought() const { return getBoolForKey("SuperBundleBought"); }
    void SuperBundleBought(bool v) { setBoolForKey("SuperBundleBought", v); }
    bool TapToSpeedUpTutorialShown() const { return getBoolForKey("TapToSpeedUpTutorialShown"); }
    void TapToSpeedUpTutorialShown(bool v) { setBoolForKey("TapToSpeedUpTutorialShown", v); }
    bool SwipeToRotateTutorialShown() const { return getBoolForKey("SwipeToRotateTutorialShown"); }
    void SwipeToRotateTutorialShown(bool v) { setBoolForKey("SwipeToRotateTutorialShown", v); }
    bool UsePigmentTutorialShown() const { return getBoolForKey("UsePigmentTutorialShown"); }
    void UsePigmentTutorialShown(bool v) { setBoolForKey("UsePigmentTutorialShown", v); }
    bool ShopTutorialShown() const { return getBoolForKey("ShopTutorialShown"); }
    void ShopTutorialShown(bool v) { setBoolForKey("ShopTutorialShown", v); }
    int32_t TotalSoldModelsCount() const { return getIntForKey("total_sold_count"); }
    void TotalSoldModelsCount(int32_t v) { setIntForKey("total_sold_count", v); }
    void AddToTotalSoldModelsCount(int32_t n) { addToIntForKey("total_sold_count", n); }
    int32_t PigmentPiecesCounter() const { return getIntForKey("PigmentPiecesCounter"); }
    void PigmentPiecesCounter(int32_t v) { setIntForKey("PigmentPiecesCounter", v); }
    void AddToPigmentPiecesCounter(int32_t n) { addToIntForKey("PigmentPiecesCounter", n); }
    int32_t OfflineLevel() const { return getIntForKey("offline_level"); }
    void OfflineLevel(int32_t v) { setIntForKey("offline_level", v); }
    int32_t CrystalsCount() const { return getIntForKey("crystals_count"); }
    void CrystalsCount(int32_t v) { setIntForKey("crystals_count", v); }
    void AddToCrystalsCount(int32_t n) { addToIntForKey("crystals_count", n); }
    int32_t FreeBonusCount() const { return getIntForKey("FreeBonusCount"); }
    void FreeBonusCount(int32_t v) { setIntForKey("FreeBonusCount", v); }
    void AddToFreeBonusCount(int32_t n) { addToIntForKey("FreeBonusCount", n); }
    bool SoundOff() const { return getIntForKey("sound_off") > 0; }
    void SoundOff(bool v) { setIntForKey("sound_off", v ? 1 : 0); }
    bool VibroOff() const { return getIntForKey("vibro_off") > 0; }
    void VibroOff(bool v) { setIntForKey("vibro_off", v ? 1 : 0); }

    bool operator==(const UserProgress&) const = default;
};

}  // namespace facet
