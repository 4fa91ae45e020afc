#pragma once
// Plays named states on a node's subtree. Each state plays a clip (keyframed node properties,
// see animation_clip.h); a state may instead pick a second clip while a bool parameter is true.
// States live on layers (layer 0 exists); each layer plays one state at a time and later
// layers win where they animate the same property. Time runs at the scaled frame time × speed.
//
//     auto* anim = popup->AddComponent<Animator>();
//     anim->AddState("popup_show", showClip);
//     anim->Play("popup_show");
//
// A looping state's normalized time keeps growing (its whole part counts the cycles); a
// clamped state stops at 1 and holds its last keys. Enabling the animator (re)enters each
// layer's default state, the first state added unless set otherwise.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animated.h"
#include "engine/anim/animation_clip.h"
#include "engine/scene/component.h"

namespace facet::engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    // When set and the bool parameter of that name is true, clipWhenTrue plays instead.
    std::string boolParameter;
    std::shared_ptr<const AnimationClip> clipWhenTrue;
};

class Animator : public Component, public Animated {
  public:
    Animator() = default;
    Animator(const Animator&) = default;

    // ---- set-up ----
    int AddLayer();  // the new layer's index
    int layerCount() const { return static_cast<int>(layers_.size()); }
    void AddState(AnimatorState state, int layer = 0);
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    bool SetDefaultState(std::string_view state, int layer = 0);
    bool HasState(std::string_view state, int layer = -1) const;
    // Every layer back to its default state at time 0 (what enabling does).
    void ResetToDefaultStates();

    // ---- playing ----
    // Starts `state` at `normalizedTime` on `layer`, or with layer -1 on every layer that has
    // it. Unknown states are logged and ignored (returns false).
    bool Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // The current state of a layer: empty name / 0 when none plays.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const {
        return GetCurrentStateName(layer) == state;
    }
    float GetCurrentStateNormalizedTime(int layer = 0) const;

    // ---- parameters ----
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    // Custom track properties ("color", "alpha", ...) go to the target node's components
    // (Component::SetAnimatedProperty); a setter given here takes that property instead.
    using PropertySetter = std::function<void(Node& target, std::span<const float> value)>;
    void SetPropertySetter(std::string property, PropertySetter setter);

    // Applies the current pose at once (the frame's animation step does this by itself).
    void Evaluate();
    void Animate(float deltaTime) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Layer {
        std::vector<AnimatorState> states;
        int defaultState = -1;
        int current = -1;
        float time = 0.0f;  // seconds into the current state
    };
    const AnimatorState* Current(const Layer& l) const;
    const AnimationClip* ClipOf(const AnimatorState& s) const;
    float NormalizedTime(const Layer& l) const;
    void Apply(const AnimationClip& clip, float time);
    Node* Target(const std::string& path);

    std::vector<Layer> layers_{Layer{}};
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, PropertySetter> setters_;
    float speed_ = 1.0f;
};

}  // namespace facet::engine
