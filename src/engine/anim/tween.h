#pragma once
// Value tweens: a float, a 3D vector or a colour from a start to an end value over a duration,
// linear, reporting each step's value to a callback and then calling a completion callback.
// They advance in the frame's routine phase by the scaled frame time; the last step reports
// the end value exactly. A tween started during a frame first steps in that frame's routine
// phase (or the next frame's, when started after it).
//
//     Tweener::Of(world).Float(0.0f, 1.0f, 0.2f, [this](float h) { SetHeight(h); });
//
// With an owner, a tween ends quietly once the owner component is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec3.h"
#include "engine/scene/world.h"

namespace facet::engine {

struct TweenHandle {
    uint64_t id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

class Tweener : public WorldService {
  public:
    explicit Tweener(World& world);
    ~Tweener() override;

    static Tweener& Of(World& world) { return world.Service<Tweener>(); }

    TweenHandle Float(float from, float to, float seconds, std::function<void(float)> onStep,
                      std::function<void()> onComplete = {}, const Component* owner = nullptr);
    TweenHandle Vector(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> onStep,
                       std::function<void()> onComplete = {}, const Component* owner = nullptr);
    TweenHandle Colour(Color from, Color to, float seconds, std::function<void(Color)> onStep,
                       std::function<void()> onComplete = {}, const Component* owner = nullptr);

    // Stops without reporting anything more (no completion call).
    void Stop(TweenHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(TweenHandle handle) const;
    size_t runningCount() const;

    // Advances every tween by dt (the World calls this every frame with Time::deltaTime()).
    void Advance(float deltaTime);

  private:
    struct Entry {
        uint64_t id = 0;
        float seconds = 0.0f;
        double elapsed = 0.0;
        // Reports the value at fraction f in [0, 1]; f == 1 gives the end value exactly.
        std::function<void(float)> step;
        std::function<void()> onComplete;
        const Component* owner = nullptr;
        uint64_t ownerId = 0;
        bool done = false;
    };
    TweenHandle Add(float seconds, std::function<void(float)> step,
                    std::function<void()> onComplete, const Component* owner);

    World& world_;
    int hook_ = 0;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int walking_ = 0;
};

}  // namespace facet::engine
