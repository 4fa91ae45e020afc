#pragma once
// The tap-to-speed-up gauge of the drawing screen: every tap adds a little time of double
// speed, capped at the gauge's capacity; the time runs down while drawing (it stands still
// while drawing is suspended) and while any is left the whole game runs at double pace. The
// fill image is the child "Progress"; a tap pops the gauge's scale, which settles in a few
// frames. While the gauge runs a light haptic pulse is given every period, unless the player
// switched vibration off.

#include "engine/scene/component.h"

namespace facet::engine {
class Image;
}

namespace facet {

class Speed2x : public engine::Component {
  public:
    static constexpr float kTapSeconds = 0.6f;
    static constexpr float kPopScale = 1.3f;
    static constexpr float kPopSettle = 0.3f;  // per frame

    Speed2x() = default;
    Speed2x(const Speed2x&) = default;

    void onTap();

    float timer() const { return _speed2xTimer; }
    float maxDeactivateTime() const { return _maxDeactivateTime; }
    float hapticTimer() const { return _hapticTimer; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Image* _progress = nullptr;
    float _speed2xTimer = 0.0f;
    float _maxDeactivateTime = 3.0f;
    float _hapticInterval = 0.15f;
    float _hapticTimer = 0.0f;
};

}  // namespace facet
