/*
 * Checks the pool of small cubes that fly off while a pen draws: its fixed size, the launch
 * speeds, flight under gravity, the return of cubes that leave the screen and the freeze under a
 * popup. The fixture adds a pool with one template cube to the drawing scene. Launched cubes are
 * recognised by their active nodes, and tests often return them by hand so that the next launch
 * finds a full pool. The last test hands the pool to the drawing context and lets a pen do the
 * launching.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "drawing/particle_cube.h"
#include "drawing/particles.h"
#include "drawing_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"

namespace facet::test {
namespace {

using engine::Color;
using engine::Vec3;

class ParticlesTest : public DrawingTest {
  protected:
    ParticlesTest() {
        // Half a screen of 512 x 1024 is 4 units wide at size 8, so viewport edges fall on
        // whole units.
        engine::Graphics::SetScreenSize(512, 1024);
        camera_->orthographicSize = 8.0f;
        {
            engine::World::BuildScope scope(*world_);
            engine::Node* poolNode = world_->CreateNode("Particles");
            particles_ = poolNode->AddComponent<Particles>();
            engine::Node* cube = poolNode->CreateChild("Particle");
            cube->AddComponent<ParticleCube>();
            cube->AddComponent<engine::MeshRenderer>(material_);
        }
        // Steps the world once after the build scope has closed, so that tests begin with a filled
        // pool of ten.
        Frames(1);
    }

    // The result is a list of its own, so callers may return cubes to the pool while looping over
    // it.
    std::vector<ParticleCube*> Flying() const {
        std::vector<ParticleCube*> out;
        for (engine::Node* n : particles_->node()->ChildrenSnapshot())
            if (n->activeSelf())
                out.push_back(n->GetComponent<ParticleCube>());
        return out;
    }

    // Launches one still cube at a world position.
    ParticleCube* Still(Vec3 pos) {
        // AddParticle does not say which cube it took, so the new one is found by comparing the
        // flying cubes before and after. At least one cube must be available, since an empty pool
        // drops the launch.
        const std::vector<ParticleCube*> before = Flying();
        particles_->AddParticle(Color::White(), pos, Vec3::Zero(), 1.0f);
        ParticleCube* cube = nullptr;
        for (ParticleCube* c : Flying())
            if (std::find(before.begin(), before.end(), c) == before.end())
                cube = c;
        // With no launch speed and no gravity, the cube's position alone decides whether it is
        // recycled.
        cube->gravity = Vec3::Zero();
        cube->rotationVelocity = Vec3::Zero();
        return cube;
    }

    Particles* particles_ = nullptr;
};

TEST_F(ParticlesTest, PoolHoldsMaxParticlesHiddenCubesAndDropsWhenEmpty) {
    EXPECT_EQ(particles_->availableCount(), 10u);
    EXPECT_TRUE(Flying().empty());
    // Two launches more than the pool holds: the last two are dropped without disturbing the ten
    // in flight.
    for (int i = 0; i < 12; ++i)
        particles_->AddParticle({0.2f, 0.4f, 0.6f, 1.0f}, Vec3::Zero(), Vec3::Zero(), 1.0f);
    EXPECT_EQ(particles_->availableCount(), 0u);
    EXPECT_EQ(Flying().size(), 10u);
    EXPECT_EQ(particles_->node()->childCount(), 10u) << "the pool never grows";
    for (ParticleCube* cube : Flying()) {
        EXPECT_EQ(cube->mesh()->colors().front(), (Color{0.2f, 0.4f, 0.6f, 1.0f}));
        const float size = cube->node()->localScale().x;
        EXPECT_GE(size, 0.5f);
        EXPECT_LE(size, 1.25f);
    }
}

TEST_F(ParticlesTest, CubesHaveMeshesOfTheirOwn) {
    particles_->AddParticle(Color::White(), Vec3::Zero(), Vec3::Zero(), 1.0f);
    particles_->AddParticle(Color::Black(), Vec3::Zero(), Vec3::Zero(), 1.0f);
    const auto cubes = Flying();
    ASSERT_EQ(cubes.size(), 2u);
    // A cube's colour is stored in its mesh's vertices, so a shared mesh would repaint every cube
    // at each launch.
    EXPECT_NE(cubes[0]->mesh(), cubes[1]->mesh());
    // Six faces with four vertices each: the faces share none at the corners.
    EXPECT_EQ(cubes[0]->mesh()->vertices().size(), 24u);
}

TEST_F(ParticlesTest, SlowPensSprayAQuarterAsFast) {
    struct Case {
        float speedUpgrades;
        float speed;
    };
    // Two speed upgrades give the full 20 units a second; 1 and -4 both fall to the slow speed, 20
    // / 4 = 5.
    for (const Case c : {Case{1.0f, 5.0f}, Case{2.0f, 20.0f}, Case{-4.0f, 5.0f}}) {
        particles_->AddParticles(Vec3::Zero(), Color::White(), 1.0f, false, c.speedUpgrades);
        ParticleCube* cube = Flying().back();
        EXPECT_NEAR(cube->velocity.Magnitude(), c.speed, 1e-4f) << c.speedUpgrades;
        // Returned at once, so that the next case does not pick up this cube.
        particles_->ReturnCubeToPool(cube);
    }
}

TEST_F(ParticlesTest, SpeedUpSprayRisesAndAddsWhiteSparks) {
    particles_->MaxParticles = 10;
    int sparks = 0;
    float highest = -100.0f;
    const int sprays = 400;
    for (int i = 0; i < sprays; ++i) {
        // The sprayed colour is red so that the white sparks can be told apart.
        particles_->AddParticles(Vec3::Zero(), Color{1, 0, 0, 1}, 1.0f, true, 4.0f);
        for (ParticleCube* cube : Flying()) {
            if (cube->mesh()->colors().front() == Color::White()) {
                ++sparks;
                EXPECT_NEAR(cube->velocity.Magnitude(), 40.0f, 1e-3f);
            } else {
                // The range from -20 to 60 is that of a speed of 40 in any direction, -40 to 40,
                // raised by 20. The sparks get no such lift and keep a speed of exactly 40.
                EXPECT_GE(cube->velocity.y, -20.0f - 1e-4f);
                EXPECT_LE(cube->velocity.y, 60.0f + 1e-4f);
                highest = std::max(highest, cube->velocity.y);
            }
            particles_->ReturnCubeToPool(cube);
        }
    }
    EXPECT_GT(highest, 20.0f);
    // The launches are random, so the bounds are wide: 134 to 265 of the 400 sprays may bring a
    // spark.
    EXPECT_GT(sparks, sprays / 3);
    EXPECT_LT(sparks, sprays * 2 / 3);
}

TEST_F(ParticlesTest, CubesLeavingTheScreenGoBackToThePool) {
    // The viewport's edges are x = -4, 4 and y = -8, 8.
    ASSERT_EQ(camera_->WorldToViewportPoint({-4.0f, 0.0f, 0.0f}).x, 0.0f);
    // Four cases lie exactly on an edge, so the edges must map to exactly 0 and 1 before the
    // results mean anything. A cube on the edge already counts as gone.
    ASSERT_EQ(camera_->WorldToViewportPoint({0.0f, 8.0f, 0.0f}).y, 1.0f);
    struct Case {
        Vec3 pos;
        bool recycled;
    };
    const Case cases[] = {
        {{-4.0f, 0.0f, 0.0f}, true},  {{4.0f, 0.0f, 0.0f}, true},  {{0.0f, -8.0f, 0.0f}, true},
        {{0.0f, 8.0f, 0.0f}, true},   {{-9.0f, 0.0f, 0.0f}, true}, {{0.0f, 20.0f, 0.0f}, true},
        {{-3.9f, 7.9f, 0.0f}, false}, {{0.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        ParticleCube* cube = Still(c.pos);
        Frames(1);
        EXPECT_EQ(!cube->node()->activeSelf(), c.recycled) << c.pos.x << ", " << c.pos.y;
        // Cubes still on screen are returned by hand, so the count must be back at ten after each
        // case, whichever way the cube went.
        if (cube->node()->activeSelf())
            particles_->ReturnCubeToPool(cube);
        EXPECT_EQ(particles_->availableCount(), 10u);
    }
}

TEST_F(ParticlesTest, CubesFlyUnderGravity) {
    particles_->AddParticle(Color::White(), Vec3::Zero(), Vec3(6.0f, 0.0f, 0.0f), 1.0f);
    ParticleCube* cube = Flying().back();
    // Six frames are 0.1 seconds: a downward speed of 10 means gravity of 100 units per second
    // squared, and 6 units a second sideways cover 0.6.
    Frames(6);
    EXPECT_NEAR(cube->velocity.y, -10.0f, 1e-3f);
    EXPECT_NEAR(cube->node()->position().x, 0.6f, 1e-4f);
    EXPECT_LT(cube->node()->position().y, 0.0f);
}

TEST_F(ParticlesTest, CubesHangStillWhileAPopupIsShown) {
    bool popup = true;
    // The callback reads the local flag each time it is asked, so clearing the flag below takes
    // effect in the next frame.
    DrawingContext::Current().popupsFreezeParticles = [&popup] { return popup; };
    // At 500 units a second the cube would cover about 8.3 units in a single frame, so any
    // movement during the freeze would show.
    particles_->AddParticle(Color::White(), Vec3::Zero(), Vec3(0.0f, 500.0f, 0.0f), 1.0f);
    ParticleCube* cube = Flying().back();
    ParticleCube* outside = Still({20.0f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(cube->node()->position(), Vec3::Zero());
    EXPECT_TRUE(outside->node()->activeSelf()) << "not recycled while frozen";
    popup = false;
    Frames(1);
    EXPECT_FALSE(outside->node()->activeSelf());
    EXPECT_GT(cube->node()->position().y, 0.0f);
}

TEST_F(ParticlesTest, DrawingPenSpraysFromBothFaces) {
    // The pen reaches the pool through the context, so this has to be set before the frames in
    // which it draws.
    DrawingContext::Current().particles = [this] { return particles_; };
    SetSpeed(50);
    PictureFile file = RowPicture(0);
    file.triangles.push_back(FileTriangle({0, 0}, {3, 0}, {0, 3}));
    Load(file, Def());
    Frames(3);
    EXPECT_LT(particles_->availableCount(), 10u);
    bool front = false, back = false;
    const Triangle& t = *picture_->PictureTriangles[0];
    for (ParticleCube* cube : Flying()) {
        EXPECT_EQ(cube->mesh()->colors().front(), t.Color);
        // The camera stands at z = -100, so negative z is the side facing the viewer. Cubes must
        // appear on both sides of the picture's plane.
        front = front || cube->node()->position().z < 0.0f;
        back = back || cube->node()->position().z > 0.0f;
    }
    EXPECT_TRUE(front);
    EXPECT_TRUE(back);
}

}  // namespace
}  // namespace facet::test
