#pragma once
// Development switch placed in the scene: with isDelectData set it would wipe the engine's
// key-value preference store when it starts. This engine has no such store and the game keeps
// its state only in its own record files, so the reset touches nothing of the player's.

#include "engine/scene/component.h"

namespace facet {

class DelectAllData : public engine::Component {
  public:
    DelectAllData() = default;
    DelectAllData(const DelectAllData&) = default;

    bool isDelectData = false;
    // How many times a reset ran (tests, and the log line).
    int resets = 0;

  protected:
    void Start() override;
};

}  // namespace facet
