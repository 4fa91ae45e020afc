/*
 * Creates the scene objects that are not part of the interface: the main camera and the one for
 * the sides, the picture with its pen template, the particle pool and the camera for picture
 * icons. The picture, its node, its material and the particles go into the context, from which
 * BuildGameScene hands the picture and particles to the game controller. The icon camera goes into
 * the HUD, so the canvas has to be built first.
 */
#include <memory>

#include "app/scene/builders.h"
#include "drawing/particle_cube.h"
#include "drawing/particles.h"
#include "drawing/pen.h"
#include "drawing/pen_marker_factory.h"
#include "drawing/poly_picture.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/camera_aspect_limit.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "ui/common/build_context.h"
#include "ui/common/ui_kit.h"
#include "ui/hud/hud.h"

namespace facet::scene {

namespace {
constexpr int kIconSize = 512;
constexpr int kParticleCount = 60;
constexpr float kFirstFramedSize = 3.4f;
constexpr float kFirstFramedHeight = 1.1f;
}  // namespace

void BuildWorldObjects(BuildContext& ctx) {
    engine::World& world = *ctx.world;

    engine::Node* cameraNode = world.CreateNode("Main Camera");
    cameraNode->tag = "MainCamera";
    cameraNode->SetPosition({0.0f, kFirstFramedHeight, -200.0f});
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    // Size and height close to the first picture's framing (3 units wide, see kDrawingFraming),
    // so a fresh game opens on it instead of swooping in from far away; later loads start from
    // the last picture's framing.
    camera->orthographicSize = kFirstFramedSize;
    camera->backgroundColor = palette::kCamera;
    // The camera stands at z = -200, so objects around z = 0 are some 200 units away, well within
    // this range.
    camera->farClipPlane = 1000.0f;
    // Beside a layout narrower than the screen: a camera that only clears, under the others.
    engine::Node* sidesNode = world.CreateNode("Sides Camera");
    auto* sides = sidesNode->AddComponent<engine::Camera>();
    sides->depth = -100.0f;
    // An empty mask selects no layer, so no object is drawn here and the clear colour is all this
    // camera adds.
    sides->cullingMask = 0;
    sides->clearFlags = engine::CameraClear::SolidColor;
    sides->backgroundColor = palette::kSides;
    auto* limit = cameraNode->AddComponent<engine::CameraAspectLimit>();
    // BuildCanvas gives the canvas scaler the same constant. The two must stay equal, or the
    // picture and the interface would be limited to different widths.
    limit->widestAspect = ui::kWidestLayoutAspect;
    limit->sidesCamera = sides;

    // The same material goes to the picture, the pen markers and the context, separate from the
    // unlit one made for the particles.
    ctx.pictureMaterial = engine::Material::Create(engine::kLitShader, "PolyPicture");
    engine::Node* pictureNode = world.CreateNode("PolyPicture");
    auto* picture = pictureNode->AddComponent<PolyPicture>();
    picture->material = ctx.pictureMaterial;
    engine::Node* penTemplate = pictureNode->CreateChild("PenTemplate");
    penTemplate->AddComponent<Pen>();
    PenMarkerFactory::AddMarkersForAllPens(*penTemplate, ctx.pictureMaterial);
    ctx.pictureNode = pictureNode;
    ctx.picture = picture;

    engine::Node* pool = world.CreateNode("Particles");
    auto* particles = pool->AddComponent<Particles>();
    // The pool gets this limit as a number; only one child, the particle below, is built here.
    particles->MaxParticles = kParticleCount;
    ctx.particles = particles;
    engine::Node* cube = pool->CreateChild("Particle");
    cube->AddComponent<engine::MeshRenderer>(
        engine::Material::Create(engine::kUnlitShader, "Particle"));
    cube->AddComponent<ParticleCube>();

    engine::Node* iconNode = world.CreateNode("PicturesIconCamera");
    auto* icon = iconNode->AddComponent<engine::Camera>();
    // This camera draws into a 512 by 512 texture instead of the screen. Its clear colour has zero
    // alpha, so the icon stays transparent where nothing is drawn.
    icon->targetTexture = std::make_shared<engine::RenderTexture>(kIconSize, kIconSize);
    icon->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    icon->depth = -1.0f;
    ctx.hud->PicturesIconCamera = icon;
}

}  // namespace facet::scene
