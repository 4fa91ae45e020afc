#pragma once
// The player's six upgrade tracks and the two boosters, one set per process. Created on first
// use, reading the levels from the player's record; later level changes are made on the tracks
// (the upgrades panel copies them back into the record).

#include "economy/booster.h"
#include "economy/upgrade_tracks.h"

namespace facet {

class Upgrades {
  public:
    // The single set, created on first access (which loads the player's record if needed).
    static Upgrades& Instance();
    // Forgets the set so that the next Instance() reads the record again (tests, data reset).
    static void ResetInstance();

    bool Is2xSpeed = false;  // the tap-to-speed-up gauge runs
    PensUpgrade Pens;
    SpeedUpgrade Speed;
    WidthUpgrade Width;
    RewardUpgrade Reward;
    SellUpgrade Sell;
    OfflineUpgrade Offline;
    MoneyBooster MoneyBoost;
    SpeedBooster SpeedBoost;

    // Money per second of drawing: pens × speed × width × 10 × reward, with the boosters'
    // multiplicators and the unhalved width.
    float getRewardPerSecond() const;
    void EnableAllUpgrades(bool value);
    // The mean of the third and fourth smallest next-level prices (a track at its last level
    // counts as -1). Bonuses are sized from it.
    double getMedianPrice() const;

  private:
    Upgrades() = default;
};

}  // namespace facet
