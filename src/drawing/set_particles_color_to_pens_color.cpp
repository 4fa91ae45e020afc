/*
 * Each update copies the red, green and blue of the pen's current triangle into the particle
 * system's start colour, keeps the alpha already set there, and changes nothing while pen,
 * particles or triangle is missing.
 */
#include "drawing/set_particles_color_to_pens_color.h"

#include "drawing/pen.h"
#include "engine/anim/particle_system.h"
#include "engine/scene/node.h"
#include "picture/triangle.h"

namespace facet {

void SetParticlesColorToPensColor::Awake() {
    pen = node()->GetComponentInParent<Pen>(true);
    particles = GetComponent<engine::ParticleSystem>();
}

void SetParticlesColorToPensColor::Update() {
    if (!pen || !particles || !pen->currentTriangle())
        return;
    const engine::Color c = pen->currentTriangle()->Color;
    particles->startColor = engine::Color(c.r, c.g, c.b, particles->startColor.a);
}

}  // namespace facet
