/*
 * Advances the registered items from a hook in the world's animation phase. Items may join or
 * leave from inside an Animate call: leaving then only blanks the slot, and the outermost walk
 * compacts the list when it ends.
 */
#include "engine/anim/animated.h"

#include <algorithm>

#include "engine/core/time.h"

namespace facet::engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    hook_ = world_.AddHook(FramePhase::Animation, [this] { Advance(Time::deltaTime()); });
}

AnimationSystem::~AnimationSystem() {
    world_.RemoveHook(hook_);
}

void AnimationSystem::Add(Animated* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end())
        items_.push_back(item);
}

void AnimationSystem::Remove(Animated* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    if (walking_ > 0)
        *it = nullptr;
    else
        items_.erase(it);
}

void AnimationSystem::Advance(float deltaTime) {
    ++walking_;
    // The count is taken first, so an item added during the walk waits for a later one. Indexing
    // keeps working if that Add reallocates the vector.
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
        if (Animated* item = items_[i])
            item->Animate(deltaTime);
    --walking_;
    if (walking_ == 0)
        std::erase(items_, nullptr);
}

}  // namespace facet::engine
