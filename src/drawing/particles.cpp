/*
 * Launches pooled cubes as coloured spray and white sparks, and takes them back. Start fills the
 * stack of free cubes. AddParticles picks the velocities and AddParticle pops a cube and sets it
 * flying. The cube's own Update calls LookThisFrame while it flies and ReturnCubeToPool when it
 * leaves the view. An inactive cube waits in the stack, so activity and stack membership change
 * together.
 */
#include "drawing/particles.h"

#include "drawing/drawing_context.h"
#include "drawing/particle_cube.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "picture/utils_geometry.h"

namespace facet {

using engine::Vec3;

namespace {

constexpr float kSpraySpeed = 20.0f;
constexpr float kSparkSpeed = 40.0f;
constexpr float kGravity = 100.0f;
constexpr float kTumbleSpeed = 100.0f;  // degrees per second
// speedUpgrades below this: slow pens, gentle spray; from this on in the speed-up state the
// spray rises.
constexpr float kSlowPens = 2.0f;
constexpr float kRisingSpray = 4.0f;

}  // namespace

void Particles::Start() {
    engine::Node* first = node()->Find("Particle");
    ParticleCube* cube = first ? first->GetComponent<ParticleCube>() : nullptr;
    // Without this child the stack stays empty, and AddParticles then takes its empty path on
    // every call.
    if (!cube) {
        engine::Log::Error("Particles {}: no child \"Particle\" with a cube, no spray",
                           node()->Path());
        return;
    }
    cube->OnCreate(this);
    ReturnCubeToPool(cube);
    // The first cube counts toward the total, so a MaxParticles of 10 makes nine clones.
    for (int i = 1; i < MaxParticles; ++i) {
        engine::Node* copy = first->Clone(node());
        auto* copied = copy->GetComponent<ParticleCube>();
        copied->OnCreate(this);
        ReturnCubeToPool(copied);
    }
}

void Particles::AddParticles(Vec3 pos, engine::Color color, float scale, bool speed2x,
                             float speedUpgrades) {
    auto& random = engine::Random::Global();
    if (_availablePartiles.empty()) {
        // Every cube is flying, as it is most of the time while pens draw: nothing is launched,
        // but the spray draws what it always drew, so everything after stays the same.
        random.SkipOnUnitSphere();
        if (speed2x && Utils::probability(50))
            random.SkipOnUnitSphere();
        return;
    }
    Vec3 u = random.OnUnitSphere();
    // Moves the vertical part from -1..1 to -1..3, so after kSpraySpeed it lies between -20 and 60
    // and most cubes rise.
    if (speed2x && speedUpgrades >= kRisingSpray)
        u.y = (u.y + 0.5f) * 2.0f;
    if (speedUpgrades < kSlowPens)
        u *= 0.25f;
    AddParticle(color, pos, u * kSpraySpeed, scale);
    if (speed2x && Utils::probability(50)) {
        Vec3 w = random.OnUnitSphere() * kSparkSpeed;
        if (speedUpgrades < kSlowPens)
            w *= 0.5f;
        // The coloured cube may have taken the last free one; AddParticle then drops the spark.
        AddParticle(engine::Color::White(), pos, w, scale * 0.5f);
    }
}

void Particles::AddParticle(engine::Color color, Vec3 pos, Vec3 speed, float scale) {
    if (_availablePartiles.empty())
        return;
    ParticleCube* cube = _availablePartiles.back();
    _availablePartiles.pop_back();
    cube->node()->SetActive(true);
    auto& random = engine::Random::Global();
    // A scale of 2 gives a cube between 1 and 2.5 across.
    const float size = random.Range(scale * 0.5f, scale * 1.25f);
    cube->node()->SetPosition(pos);
    cube->velocity = speed;
    cube->gravity = Vec3(0.0f, -kGravity, 0.0f);
    cube->rotationVelocity = random.OnUnitSphere() * kTumbleSpeed;
    cube->node()->SetLocalScale(Vec3(size, size, size));
    if (engine::Mesh* mesh = cube->mesh()) {
        // One scratch array for every launch; it only grows if a cube has more vertices.
        if (_tmpColors.size() < mesh->vertices().size())
            _tmpColors.resize(mesh->vertices().size());
        std::fill(_tmpColors.begin(), _tmpColors.end(), color);
        // The scratch array can be longer than this mesh needs, so the span is cut to the vertex
        // count.
        mesh->SetColors(std::span<const engine::Color>(_tmpColors.data(), mesh->vertices().size()));
    }
}

const Particles::FrameLook& Particles::LookThisFrame() {
    const int frame = engine::Time::frameCount();
    const uint64_t structure = world().structureVersion();
    // Either key changing refreshes both answers, so a popup that opens in mid-frame is noticed by
    // the cubes updated after it.
    if (frame != lookFrame_ || structure != lookStructure_) {
        const DrawingContext& context = DrawingContext::Current();
        look_.frozen = context.PopupsFreezeParticles();
        look_.camera = context.MainCamera();
        lookFrame_ = frame;
        lookStructure_ = structure;
    }
    return look_;
}

// Hand a cube back once per launch: nothing checks for duplicates, and a cube stacked twice could
// be relaunched while still flying.
void Particles::ReturnCubeToPool(ParticleCube* cube) {
    cube->node()->SetActive(false);
    _availablePartiles.push_back(cube);
}

}  // namespace facet
