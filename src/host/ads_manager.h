#pragma once
// The game's ad and bonus settings, read from "Configs/ads.config" at start-up. The game shows no
// ads of its own: every ad query answers false and every ad request returns at once (rewarded
// videos come from the host application instead). What the rest of the game uses are the bonus
// settings, the remove-ads badge level and the ad-playing flag.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace facet {

class AdsManager {
  public:
    static constexpr const char* kConfigPath = "Configs/ads.config";

    // The single object, created on first use.
    static AdsManager& Instance();
    // A fresh object for the next Instance() (tests).
    static void ResetInstance();

    bool IsAdPlaying = false;  // suspends drawing; nothing in the game sets it
    bool config_interstitials_on = false;
    int32_t config_interstitial_first = 0;
    int32_t config_interstitial_interval = 0;
    int32_t config_interstitial_time = 0;
    int32_t config_no_ads_tutorial = 0;    // lowest picture index for the remove-ads badge
    int32_t config_bonus_interval = 0;     // seconds between two bonus decisions
    int32_t config_bonus_probability = 0;  // percent chance that a decision offers a bonus
    int32_t config_bonus_first_level = 0;  // lowest picture index with bonuses
    int32_t config_free_bonus_count = 0;   // bonus popups a player gets

    // Reads the packaged configuration. A missing or malformed file is logged as an error
    // naming the file, the line and the field, and leaves every setting at 0 (no bonuses, no
    // badge limit) so that start-up goes on. Returns whether the file was read.
    bool Init();
    // The same from the text of a configuration (`fileName` names it in messages).
    bool InitFromText(std::string_view text, std::string_view fileName = kConfigPath);

    bool IsInterstitialEnabled() const { return false; }
    bool IsInterstitialLoaded() const { return false; }
    bool IsItTimeForInterstitial() const { return false; }
    bool ShouldShowInterstitial() const { return false; }
    bool CanWeShowRewarded() const { return false; }
    // Never shows anything; the callback is never run.
    bool ShowRewarded(const std::function<void()>& /*callback*/) { return false; }
    void ShowBannerIfNeeded() {}
    void HideBanner() {}
    void ShowInterstitial() {}
    void OnAdOpened() {}
    void OnAdClosed() {}
    // Notifications of an ad network, which this game does not have.
    void OnAdNetworkMessage(std::string_view /*message*/) {}

  private:
    void ClearSettings();
};

}  // namespace facet
