/*
 * Drives particle systems in fixed steps of 0.1 s and reads back counts, play state and single
 * particles. The tests build their systems with Spray, override the fields in question, start
 * emission and step the world. Emission follows stepped time, so the number of steps before a
 * check matters as much as the settings.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/anim/particle_system.h"

namespace facet::engine::test {
namespace {

ParticleSystem* Spray(Node* n) {
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->rateOverTime = 0.0f;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->startLifetime = 1.0f;
    ps->bursts = {{0.0f, 12}, {0.5f, 5}};
    return ps;
}

TEST_F(AnimTest, BurstsEmitTheirCountsAtTheirTimes) {
    auto* ps = Spray(world.CreateNode("Confetti"));
    Steps(3);
    EXPECT_EQ(ps->particleCount(), 0u);  // not played yet
    ps->Play();
    Steps(1);
    EXPECT_EQ(ps->particleCount(), 12u);
    // Five steps since Play make 0.5 s, which brings in the second burst: 12 + 5 = 17, with the
    // first 12 still within their 1 s life.
    Steps(4);
    EXPECT_EQ(ps->particleCount(), 17u);
}

TEST_F(AnimTest, ParticlesExpireAfterTheirLifetime) {
    auto* ps = Spray(world.CreateNode("Coins"));
    ps->bursts = {{0.0f, 8}};
    ps->Play();
    Steps(10);  // emitted in the first step, 0.9 s old
    EXPECT_EQ(ps->particleCount(), 8u);
    Steps(1);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->IsPlaying());  // one cycle of 1 s, not looping
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(AnimTest, RateOverTimeAndMaxParticlesBoundTheCount) {
    auto* ps = Spray(world.CreateNode("Stream"));
    ps->bursts.clear();
    ps->rateOverTime = 20.0f;
    ps->startLifetime = 100.0f;
    ps->looping = true;
    ps->Play();
    Steps(10);
    EXPECT_EQ(ps->particleCount(), 20u);
    ps->maxParticles = 25;
    // Another second at 20 per second would give 40, as a 100 s lifetime lets none expire; the cap
    // stops it at 25.
    Steps(10);
    EXPECT_EQ(ps->particleCount(), 25u);
}

TEST_F(AnimTest, PlayAndStopReachChildSystems) {
    Node* root = world.CreateNode("Effect");
    auto* parent = Spray(root);
    auto* child = Spray(root->CreateChild("Sparks"));
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Steps(1);
    EXPECT_EQ(child->particleCount(), 12u);
    // The first argument carries the call to child systems, the second also clears living
    // particles.
    parent->Stop(true, false);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_TRUE(child->IsAlive());  // the living particles finish their lives
    parent->Stop(true, true);
    EXPECT_EQ(child->particleCount(), 0u);
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(AnimTest, StartRangesGravityAndEndColourShapeEachParticle) {
    auto* ps = Spray(world.CreateNode("Spray"));
    ps->bursts = {{0.0f, 50}};
    ps->startSize = {0.5f, 1.25f};
    ps->startSpeed = {2.0f, 3.0f};
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(1, 0, 0, 0);
    ps->gravityModifier = 1.0f;
    ps->shape = ParticleSystem::Shape::Point;
    ps->Play();
    Steps(1);
    for (const Particle& p : ps->particles()) {
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 1.25f);
        // New particles do not age in the step that emits them, so gravity has not yet pulled the
        // speed out of its start range.
        EXPECT_GE(p.velocity.Magnitude(), 2.0f - 1e-4f);
        EXPECT_LE(p.velocity.Magnitude(), 3.0f + 1e-4f);
    }
    const Vec3 v0 = ps->particles()[0].velocity;
    // Half the 1 s life passes: gravity takes 9.81 * 0.5 = 4.905 off y, and alpha is halfway from
    // 1 to 0.
    Steps(5);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, v0.y - 9.81f * 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
}

TEST_F(AnimTest, SameSeedGivesTheSameSpray) {
    auto* a = Spray(world.CreateNode("A"));
    auto* b = Spray(world.CreateNode("B"));
    a->randomSeed = b->randomSeed = 42;
    a->Emit(3);
    b->Emit(3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(a->particles()[i].velocity, b->particles()[i].velocity);
}

}  // namespace
}  // namespace facet::engine::test
