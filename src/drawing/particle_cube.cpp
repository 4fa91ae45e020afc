#include "drawing/particle_cube.h"

#include "drawing/drawing_context.h"
#include "drawing/particles.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "picture/mesh_utils.h"

namespace facet {

using engine::Vec3;

void ParticleCube::OnCreate(Particles* particles) {
    pool = particles;
    _renderer = GetComponent<engine::MeshRenderer>();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter)
        filter = node()->AddComponent<engine::MeshFilter>();
    if (filter->mesh()) {
        mesh_ = std::make_shared<engine::Mesh>(*filter->mesh());
    } else {
        mesh_ = std::make_shared<engine::Mesh>(MeshUtils::CreateMeshForRectangle());
        MeshUtils::UpdateMeshForRectangle(
            *mesh_, engine::Vec2(-0.5f, -0.5f), engine::Vec2(-0.5f, 0.5f), engine::Vec2(0.5f, 0.5f),
            engine::Vec2(0.5f, -0.5f), -0.5f, 0.5f, engine::Color::White());
    }
    filter->SetMesh(mesh_);
}

void ParticleCube::Update() {
    Particles::FrameLook look;
    if (pool != nullptr) {
        look = pool->LookThisFrame();
    } else {
        const DrawingContext& context = DrawingContext::Current();
        look.frozen = context.PopupsFreezeParticles();
        look.camera = context.MainCamera();
    }
    if (look.frozen)
        return;
    const float dt = engine::Time::deltaTime();
    velocity += gravity * dt;
    node()->SetLocalPosition(node()->localPosition() + velocity * dt);
    // The tumble only shows; where the cube is, and so when it leaves the screen, does not
    // depend on it. A world that draws nothing saves the rotation.
    if (world().drawing())
        node()->Rotate(rotationVelocity * dt, engine::Space::Self);
    const engine::Camera* camera = look.camera;
    if (!camera || !pool)
        return;
    // Where the cube is, as its parent's matrix applied to its own place: the point its world
    // matrix would hold, without building that matrix of place, turn and size for every cube in
    // every frame when nothing draws them.
    const engine::Node* parent = node()->parent();
    const Vec3 local = node()->localPosition();
    const Vec3 at = parent != nullptr ? parent->localToWorldMatrix().MultiplyPoint(local) : local;
    const Vec3 v = pool->viewport().ViewportPoint(*camera, at);
    if (v.x <= 0.0f || v.x >= 1.0f || v.y <= 0.0f || v.y >= 1.0f)
        pool->ReturnCubeToPool(this);
}

}  // namespace facet
