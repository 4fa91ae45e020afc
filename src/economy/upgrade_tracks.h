#pragma once
// The six upgrade tracks. Each constructor fills the value and price tables and takes the track's
// level from the player's record.

#include "economy/upgrade.h"

namespace facet {

// Number of pens: 1 to 40.
class PensUpgrade : public Upgrade {
  public:
    PensUpgrade();
};

// Pen speed factor: 1 to 50.
class SpeedUpgrade : public Upgrade {
  public:
    SpeedUpgrade();
};

// Twice the stroke width: 0.5 to 3.0 in steps of 0.1.
class WidthUpgrade : public Upgrade {
  public:
    WidthUpgrade();
    // The stroke width the pens draw with: half the track's value.
    float getRealValue() const;
};

// Factor on money per second and on the sale price: 1 to 100.
class RewardUpgrade : public Upgrade {
  public:
    RewardUpgrade();
};

// Factor on the sale price: 1 to 1360 in widening steps.
class SellUpgrade : public Upgrade {
  public:
    SellUpgrade();
};

// Percent added to offline earnings: 0 to 500.
class OfflineUpgrade : public Upgrade {
  public:
    OfflineUpgrade();
};

}  // namespace facet
