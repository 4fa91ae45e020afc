#pragma once
// Counts the time the game is played (scaled time: nothing while the application is away) into
// the record's key store, in whole seconds, for the end-of-game card.

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"

namespace facet {

class PlayClock : public engine::Component {
  public:
    static constexpr std::string_view kKey = "PlayedSeconds";

    PlayClock() = default;
    PlayClock(const PlayClock&) = default;

    static int32_t PlayedSeconds();

  protected:
    void Update() override;

  private:
    float pending_ = 0.0f;  // the part of a second not yet counted
};

}  // namespace facet
