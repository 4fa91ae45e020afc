/*
 * Compares the animator's place in its cycle with the previous frame's and plays the particles
 * when PlayTime lies between the two.
 */
#include "drawing/play_particles_at_time.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/scene/node.h"

namespace facet {

void PlayParticlesAtTime::Awake() {
    ps = GetComponent<engine::ParticleSystem>();
    animator = node()->GetComponentInParent<engine::Animator>(true);
}

void PlayParticlesAtTime::Update() {
    if (!ps || !animator)
        return;
    const float n = animator->GetCurrentStateNormalizedTime(0);
    const float t = n - std::floor(n);  // the place within the current cycle
    // With PlayTime 0.5, a frame going from 0.48 to 0.52 plays.
    if (PlayTime > lastTime && t > PlayTime)
        ps->Play(true);
    lastTime = t;
}

}  // namespace facet
