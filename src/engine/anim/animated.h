#pragma once
// The per-world list of components that advance with the frame's animation step (animators,
// particle systems). They join while enabled and are advanced after the routines, before the
// late updates, by the scaled frame time.

#include <vector>

#include "engine/scene/world.h"

namespace facet::engine {

class Animated {
  public:
    virtual ~Animated() = default;
    virtual void Animate(float deltaTime) = 0;
};

class AnimationSystem : public WorldService {
  public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    static AnimationSystem& Of(World& world) { return world.Service<AnimationSystem>(); }

    void Add(Animated* item);
    void Remove(Animated* item);
    // Advances everything by dt (the World does this every frame with Time::deltaTime()).
    void Advance(float deltaTime);

  private:
    World& world_;
    int hook_ = 0;
    std::vector<Animated*> items_;  // null where one left during a walk
    int walking_ = 0;
};

}  // namespace facet::engine
