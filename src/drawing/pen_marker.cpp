/*
 * Switches a marker on or off by comparing it with the current pair, and drives its animator if
 * there is one.
 */
#include "drawing/pen_marker.h"

#include "economy/upgrades.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"

namespace facet {

void PenMarker::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animator);
}

void PenMarker::Awake() {
    // An animator that is already set, such as one copied from another marker, is kept.
    if (!animatorLooked_ && !animator)
        animator = node()->GetComponentInChildren<engine::Animator>(true);
    animatorLooked_ = true;
}

void PenMarker::UpdateActiveState(const PenMarker* current1, const PenMarker* current2) {
    const bool current = this == current1 || this == current2;
    engine::Node* obj = node();
    if (!current && obj->activeSelf()) {
        obj->SetActive(false);
    } else if (current && !obj->activeSelf()) {
        // Runs only on the change from hidden to shown, so a marker that stays visible is not
        // restarted every frame.
        obj->SetActive(true);
        if (animator) {
            for (int layer = 0; layer < animator->layerCount(); ++layer) {
                const std::string state = animator->GetCurrentStateName(layer);
                if (!state.empty())
                    animator->Play(state, layer, engine::Random::Global().Range(0.0f, 1.0f));
            }
        }
    }
    // Set on every call, so a speed-up that begins or ends while the marker shows takes effect.
    if (obj->activeSelf() && animator)
        animator->SetSpeed(Upgrades::Instance().Is2xSpeed ? 2.0f : 1.0f);
}

}  // namespace facet
