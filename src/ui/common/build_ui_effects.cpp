/*
 * Builds the one-shot particle effects drawn over the interface. Each row of a table of looks
 * becomes a node with a particle system that does the simulating, and a child image whose
 * UiParticles draws those particles. A UIEffect ties the two together, and the finished effects
 * are listed in one UIEffects component that is handed on through the build context.
 */
#include "engine/anim/particle_system.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "ui/common/build_context.h"
#include "ui/common/common_builders.h"
#include "ui/common/ui_effects.h"
#include "ui/common/ui_kit.h"
#include "ui/common/ui_particles.h"

namespace facet::scene {

using engine::Color;
using ui::Place;

namespace {

// Together with the image size this sets the drawing scale: 1080 / (2 * 5) = 108 interface units
// per particle unit, so a flake of size 0.25 is drawn 27 units large. The same value goes to the
// effect's camera size, so the two stay matched.
constexpr float kViewHalfHeight = 5.0f;  // particle units above and below the effect's centre
constexpr float kImageSize = 1080.0f;

struct EffectLook {
    const char* name;
    int count;
    engine::FloatRange speed;
    engine::FloatRange lifetime;
    engine::FloatRange size;
    float coneAngle;
    const char* art;  // empty: plain flakes in the palette's colours
    float spin;
    float aspect;
};

UIEffect* BuildEffect(BuildContext& ctx, engine::Node* parent, const EffectLook& look) {
    engine::Node* node = ui::Rect(parent, look.name, Place::Stretch());
    auto* particles = node->AddComponent<engine::ParticleSystem>();
    particles->looping = false;
    particles->playOnAwake = false;
    particles->duration = 0.5f;
    particles->rateOverTime = 0.0f;
    // With a rate of zero the burst at time 0 is the only emission. The cap is twice the burst,
    // 280 for 140 flakes, so a single burst never reaches it.
    particles->bursts = {{0.0f, look.count}};
    particles->maxParticles = look.count * 2;
    particles->startSpeed = look.speed;
    particles->startLifetime = look.lifetime;
    particles->startSize = look.size;
    particles->gravityModifier = 1.0f;
    particles->shape = engine::ParticleSystem::Shape::Cone;
    particles->shapeRadius = 0.4f;
    particles->coneAngle = look.coneAngle;
    // White with zero alpha as the end colour lets particles fade out over their life rather than
    // vanish at once.
    particles->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};

    engine::Node* image =
        ui::Rect(node, "EffectImage", Place::At({0.5f, 0.5f}, {0, 0}, {kImageSize, kImageSize}));
    auto* drawer = image->AddComponent<UiParticles>();
    drawer->raycastTarget = false;
    drawer->sources = {particles};
    drawer->unitsPerParticle = kImageSize / (2.0f * kViewHalfHeight);
    drawer->spinDegreesPerSecond = look.spin;
    drawer->aspect = look.aspect;
    // This reads the first character, so a look's art may be empty but must not be null.
    if (*look.art)
        drawer->sprite = ctx.art.Sprite(look.art);
    else
        drawer->palette = {{0.98f, 0.36f, 0.42f, 1}, {1.0f, 0.78f, 0.2f, 1},
                           {0.3f, 0.75f, 0.95f, 1},  {0.45f, 0.85f, 0.45f, 1},
                           {0.7f, 0.45f, 0.95f, 1},  {1.0f, 0.55f, 0.2f, 1}};

    auto* effect = node->AddComponent<UIEffect>();
    effect->CameraOrthographicSize = kViewHalfHeight;
    effect->effectUIImage = image;
    effect->particles = particles;
    return effect;
}

}  // namespace

// Needs ctx.overlayLayer to exist already, and sets ctx.effects last, once the list is filled;
// builders that read ctx.effects have to run after this one.
void BuildUIEffects(BuildContext& ctx) {
    engine::Node* root = ui::Rect(ctx.overlayLayer, "UIEffects", Place::Stretch());
    auto* effects = root->AddComponent<UIEffects>();
    const EffectLook looks[] = {
        {"Confetti", 140, {7.0f, 13.0f}, {1.8f, 2.6f}, {0.22f, 0.36f}, 45.0f, "", 720.0f, 0.55f},
        {"金币", 28, {5.0f, 9.0f}, {1.1f, 1.5f}, {0.55f, 0.8f}, 35.0f, "coins", 0.0f, 1.0f},
        {"Coins", 40, {6.0f, 10.0f}, {1.2f, 1.6f}, {0.55f, 0.8f}, 40.0f, "coins", 0.0f, 1.0f},
    };
    for (const EffectLook& look : looks)
        effects->effects.push_back(BuildEffect(ctx, root, look));
    ctx.effects = effects;
}

}  // namespace facet::scene
