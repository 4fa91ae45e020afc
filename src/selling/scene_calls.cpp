/*
 * Plays interface effects and opens popups for the selling screens, preferring the game
 * controller's effects player and falling back to the scene's services when there is none.
 */
#include "selling/scene_calls.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/scene_services.h"
#include "ui/common/ui_effects.h"
#include "ui/hud/hud_nodes.h"

namespace facet::scene_calls {

void PlayEffect(std::string_view name, engine::RectTransform* center) {
    GameController* controller = GameController::Instance();
    if (controller && controller->Effects)
        controller->Effects->PlayEffect(name, center);
    else
        SceneServices::Current().PlayEffect(name, center);
}

void PlayEffectOn(std::string_view name, const engine::Component* center) {
    // A null component still plays the effect, only with a null centre.
    PlayEffect(name, center ? center->GetComponent<engine::RectTransform>() : nullptr);
}

void OpenPopup(engine::Node& popup, engine::Animator* animator) {
    popup.SetActive(true);
    // Zeroed before the state starts, so the content does not flash at full size; a popup without
    // that child just plays the state.
    if (engine::Node* content = popup.Find(hud_nodes::kContent))
        content->SetLocalScale({0.0f, 0.0f, 0.0f});
    Play(animator, "popup_show");
}

void Play(engine::Animator* animator, std::string_view state) {
    if (animator)
        animator->Play(state);
}

}  // namespace facet::scene_calls
