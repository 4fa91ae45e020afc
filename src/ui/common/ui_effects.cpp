/*
 * Runs particle effects on request. From Awake to OnDestroy a UIEffects component answers the
 * scene services' playEffect: it looks up the named UIEffect, which moves its image to the given
 * rectangle, fits the particle scale to the image's height and only then starts the particles.
 * Steps whose image, rectangle or particle system is missing are skipped.
 */
#include "ui/common/ui_effects.h"

#include <algorithm>
#include <cctype>

#include "engine/anim/particle_system.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/scene_services.h"
#include "ui/common/ui_particles.h"

namespace facet {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Where char is signed, bytes above 127 are negative, and std::tolower is undefined
               // for those without the cast.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void UIEffect::Start() {
    if (!particles)
        particles = GetComponent<engine::ParticleSystem>();
    StopEffect();
}

UiParticles* UIEffect::Drawer() const {
    return effectUIImage ? effectUIImage->GetComponent<UiParticles>() : nullptr;
}

void UIEffect::StopEffect() {
    if (particles)
        particles->Stop(true);
}

void UIEffect::PlaceUIEffectsTextureAtThisRectCenter(engine::RectTransform* centerOfEfect) {
    if (!centerOfEfect || !effectUIImage)
        return;
    // The centre is a screen point, so the parent's rectangle converts it to the world; without
    // one, the screen numbers are used as they are, with z 0.
    const engine::Vec2 middle = centerOfEfect->ToScreenSpace().center();
    engine::Node* parent = centerOfEfect->node()->parent();
    auto* plane = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Vec3 world =
        plane ? plane->ScreenToWorldPoint(middle) : engine::Vec3{middle.x, middle.y, 0.0f};
    effectUIImage->SetPosition(world);
}

void UIEffect::PlayEffect(engine::RectTransform* centerOfEffect) {
    PlaceUIEffectsTextureAtThisRectCenter(centerOfEffect);
    if (UiParticles* drawer = Drawer()) {
        auto* rect = drawer->rectTransform();
        const float height = rect ? rect->rect().height : 0.0f;
        // The view is twice CameraOrthographicSize high: an image 500 units high with size 5 gets
        // 500 / 10 = 50 units per particle unit. A zero size or height keeps the earlier scale.
        if (CameraOrthographicSize > 0.0f && height > 0.0f)
            drawer->unitsPerParticle = height / (2.0f * CameraOrthographicSize);
    }
    if (particles)
        particles->Play(true);
}

void UIEffect::RemapReferences(const engine::CloneMap& map) {
    map.Remap(effectUIImage);
    map.Remap(particles);
}

// The stored function captures this, so it must not outlive the component; OnDestroy clears it.
void UIEffects::Awake() {
    SceneServices::Current().playEffect =
        [this](std::string_view name, engine::RectTransform* center) { PlayEffect(name, center); };
}

void UIEffects::OnDestroy() {
    SceneServices::Current().playEffect = nullptr;
}

UIEffect* UIEffects::GetEffectByName(std::string_view name) const {
    for (UIEffect* effect : effects)
        if (effect && EqualsIgnoringCase(effect->node()->name(), name))
            return effect;
    return nullptr;
}

void UIEffects::PlayEffect(std::string_view name, engine::RectTransform* centerOfEfect) {
    if (UIEffect* effect = GetEffectByName(name))
        effect->PlayEffect(centerOfEfect);
}

void UIEffects::RemapReferences(const engine::CloneMap& map) {
    map.Remap(effects);
}

}  // namespace facet
