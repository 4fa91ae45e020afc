/*
 * Plays named particle effects over an interface element and checks where they land and how many
 * quads are drawn. The fixture builds a canvas with two effects, each a particle system whose
 * particles are drawn by a UiParticles child, plus a button to serve as target. Effects are
 * started either on UIEffects directly or through SceneServices, and the world is then stepped by
 * hand at 1/60 s.
 */
#include "ui/common/ui_effects.h"
#include "ui/hud/hud_nodes.h"

#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/time.h"
#include "engine/render/graphics.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/scene_services.h"
#include "ui/common/ui_particles.h"

namespace facet {
namespace {

class UIEffectsTest : public testing::Test {
  protected:
    UIEffectsTest() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        engine::Graphics::SetScreenSize(1080, 1920);
        // Cleared before the scene is built, so the play request sent through SceneServices
        // reaches this world's UIEffects and nothing left by an earlier test.
        SceneServices::Reset();
        engine::World::BuildScope scope(world);
        canvas = engine::CreateCanvasNode(world, hud_nodes::kCanvas, {1080, 1920}, 0.0f);
        effects = canvas->AddComponent<UIEffects>();
        for (const char* name : {"Confetti", "Coins"}) {
            engine::Node* node = canvas->CreateChild(name);
            node->AddComponent<engine::RectTransform>();
            auto* particles = node->AddComponent<engine::ParticleSystem>();
            particles->playOnAwake = false;
            particles->looping = false;
            // With no steady rate, the burst is the only source of particles. They live 1 s, so
            // their end can be predicted.
            particles->rateOverTime = 0.0f;
            particles->bursts = {{0.0f, 20}};
            particles->startLifetime = 1.0f;
            engine::Node* image = node->CreateChild("EffectImage");
            image->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
            image->AddComponent<UiParticles>()->sources = {particles};
            auto* effect = node->AddComponent<UIEffect>();
            effect->effectUIImage = image;
            // The order matters to the tests: Confetti is effects[0] and Coins is effects[1].
            effects->effects.push_back(effect);
        }
        target = canvas->CreateChild("Button")->AddComponent<engine::RectTransform>();
        target->SetAnchoredPosition({200, -500});
        target->SetSizeDelta({300, 120});
    }
    // The body runs before the members are destroyed, so the services and time are reset while the
    // world still exists.
    ~UIEffectsTest() override {
        SceneServices::Reset();
        engine::Time::Reset();
    }

    engine::World world;
    engine::Node* canvas = nullptr;
    UIEffects* effects = nullptr;
    engine::RectTransform* target = nullptr;
};

TEST_F(UIEffectsTest, NamesMatchWhateverTheirCase) {
    EXPECT_EQ(effects->GetEffectByName("coins"), effects->effects[1]);
    EXPECT_EQ(effects->GetEffectByName("CONFETTI"), effects->effects[0]);
    EXPECT_EQ(effects->GetEffectByName("Sparks"), nullptr);
}

TEST_F(UIEffectsTest, AnEffectPlaysCentredOnTheElementAndItsParticlesAreDrawn) {
    world.Step();
    UIEffect* coins = effects->GetEffectByName("Coins");
    EXPECT_FALSE(coins->particles->IsPlaying()) << "effects wait until they are played";
    SceneServices::Current().PlayEffect("coins", target);
    // Read straight after the call, with no step between, so the image must be moved by PlayEffect
    // itself. Half a pixel is allowed for rounding.
    const engine::Vec3 at = coins->effectUIImage->position();
    const engine::Vec2 centre = target->ToScreenSpace().center();
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
    world.Step();
    world.Step();
    auto* drawer = coins->effectUIImage->GetComponent<UiParticles>();
    EXPECT_GT(coins->particles->particleCount(), 0u);
    // GetMesh is called before each reading of drawnQuads, so the count belongs to the particles
    // as they are now.
    drawer->GetMesh();
    EXPECT_EQ(drawer->drawnQuads(), coins->particles->particleCount());
    // 120 steps of 1/60 s make 2 s, twice the particles' lifetime, so none are left.
    for (int i = 0; i < 120; ++i)
        world.Step();
    drawer->GetMesh();
    EXPECT_EQ(drawer->drawnQuads(), 0u) << "the quads go with the particles";
}

TEST_F(UIEffectsTest, AnUnknownEffectDoesNothing) {
    world.Step();
    // The target is valid, so only the unknown name can keep the effects from starting.
    effects->PlayEffect("Sparks", target);
    for (UIEffect* e : effects->effects)
        EXPECT_FALSE(e->particles->IsPlaying());
}

}  // namespace
}  // namespace facet
