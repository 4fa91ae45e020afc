#pragma once
// The selling screens' own helpers: interface effects and the popup pattern. Each does nothing
// when the scene lacks the object it needs, so a screen can be tried on its own. Sounds and
// delayed calls are the scene's services (game/scene_services.h).

#include <string_view>

namespace facet::engine {
class Animator;
class Component;
class Node;
class RectTransform;
}  // namespace facet::engine

namespace facet::scene_calls {

// Plays the named interface effect centred on `center`.
void PlayEffect(std::string_view name, engine::RectTransform* center);
// The same centred on the rectangle of a component's node.
void PlayEffectOn(std::string_view name, const engine::Component* center);
// The popup pattern's opening: activate, scale the child "Content" to zero, play "popup_show".
void OpenPopup(engine::Node& popup, engine::Animator* animator);
// Plays a state when the animator exists.
void Play(engine::Animator* animator, std::string_view state);

}  // namespace facet::scene_calls
