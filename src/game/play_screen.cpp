/*
 * Registers the playing screen as the reachable instance while it lives, and tells whether a node
 * is on show.
 */
#include "game/play_screen.h"

#include "engine/anim/animator.h"
#include "engine/scene/node.h"

namespace facet {

PlayScreen* PlayScreen::screen_ = nullptr;

void PlayScreen::Awake() {
    screen_ = this;
}

void PlayScreen::OnDestroy() {
    // A newer screen may already have taken the slot, which must then stay.
    if (screen_ == this)
        screen_ = nullptr;
}

bool PlayScreen::IsUp(const engine::Node* node) {
    return node && !node->isDestroyed() && node->activeInHierarchy();
}

bool PlayScreen::IsUp(const engine::Animator* animator) {
    return animator && IsUp(animator->node());
}

}  // namespace facet
