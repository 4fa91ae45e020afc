/*
 * Turns live particles into a mesh of quads. NeedsRebuild asks for a new mesh while a source holds
 * particles or the last mesh had quads; OnPopulateMesh then clears the mesh, walks the enabled
 * sources and adds two triangles per particle. The count it leaves in drawn_ feeds the next
 * NeedsRebuild. Colour choice and spin both come from ParticleHash, so nothing is stored per
 * particle.
 */
#include "ui/common/ui_particles.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/anim/particle_system.h"
#include "engine/core/mathf.h"

namespace facet {
namespace {

// A stable per-particle number in [0, 1) from its random lifetime.
float ParticleHash(const engine::Particle& p) {
    // Mixing the raw bits sets nearly equal lifetimes far apart. A float holds 24 bits exactly, so
    // the largest result is 16777215 / 16777216 and 1 is never reached.
    uint32_t h = std::bit_cast<uint32_t>(p.lifetime);
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFU) / 16777216.0f;
}

}  // namespace

const engine::Texture* UiParticles::mainTexture() const {
    return sprite ? sprite->texture.get() : nullptr;
}

bool UiParticles::NeedsRebuild() const {
    // Asks for one more pass after the last particle dies; without it the old quads would stay in
    // the mesh.
    if (drawn_ > 0)
        return true;
    for (const engine::ParticleSystem* s : sources)
        if (s && s->particleCount() > 0)
            return true;
    return false;
}

void UiParticles::OnPopulateMesh(engine::UiMesh& mesh, const engine::Rect& rect) {
    mesh.Clear();
    drawn_ = 0;
    engine::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (sprite && sprite->texture && sprite->texture->width() > 0) {
        const float w = static_cast<float>(sprite->texture->width());
        const float h = static_cast<float>(sprite->texture->height());
        // Pixels to texture fractions: x 64 in a texture 256 wide becomes 0.25.
        uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w,
              sprite->rect.height / h};
    }
    const engine::Vec2 centre = rect.center();
    for (const engine::ParticleSystem* system : sources) {
        if (!system || !system->isActiveAndEnabled())
            continue;
        for (const engine::Particle& p : system->particles()) {
            const float hash = ParticleHash(p);
            engine::Color colour = p.color;
            if (!palette.empty()) {
                // With four colours a hash of 0.6 gives 2.4, so entry 2.
                const auto index = static_cast<size_t>(hash * static_cast<float>(palette.size()));
                const engine::Color c = palette[index < palette.size() ? index : 0];
                // Scaling by the particle's own alpha keeps its fade when the palette replaces its
                // colour.
                colour = {c.r, c.g, c.b, c.a * p.color.a};
            }
            const engine::Vec2 at{centre.x + p.position.x * unitsPerParticle,
                                  centre.y + p.position.y * unitsPerParticle};
            const float halfH = 0.5f * p.size * unitsPerParticle;
            const float halfW = halfH * aspect;
            // The hash becomes a factor from -1 to 1, so particles turn both ways: 0.75 at 180
            // degrees per second and age 2 gives 0.5 * 180 * 2 = 180 degrees.
            const float angle =
                (hash - 0.5f) * 2.0f * spinDegreesPerSecond * p.age * engine::kDeg2Rad;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            auto corner = [&](float x, float y) {
                return engine::Vec2{at.x + x * c - y * s, at.y + x * s + y * c};
            };
            const uint32_t i0 =
                mesh.AddVertex(corner(-halfW, -halfH), {uv.xMin(), uv.yMin()}, colour);
            const uint32_t i1 =
                mesh.AddVertex(corner(-halfW, halfH), {uv.xMin(), uv.yMax()}, colour);
            const uint32_t i2 =
                mesh.AddVertex(corner(halfW, halfH), {uv.xMax(), uv.yMax()}, colour);
            const uint32_t i3 =
                mesh.AddVertex(corner(halfW, -halfH), {uv.xMax(), uv.yMin()}, colour);
            mesh.AddTriangle(i0, i1, i2);
            mesh.AddTriangle(i2, i3, i0);
            ++drawn_;
        }
    }
}

}  // namespace facet
