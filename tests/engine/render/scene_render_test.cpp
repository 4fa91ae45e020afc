// Rendering a world: mesh renderers with shared materials and their own instances, cameras on
// nodes with viewport conversion, culling by node layer, render targets read back, and the
// renderer list following activation.

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "offscreen_fixture.h"

namespace facet::engine {
namespace {

// Each call builds its own mesh, so two prisms have in common only the material passed in. The
// front face is a triangle one unit wide and one high around the node's origin, which puts the
// node's position inside it. The pixel tests rely on that.
Node* AddPrism(World& world, const MaterialPtr& material, Vec3 position, Color color,
               Node* parent = nullptr) {
    Node* n = world.CreateNode("Prism", parent);
    auto mesh = std::make_shared<Mesh>();
    MakePrism(*mesh, {-0.5f, -0.5f}, {0, 0.5f}, {0.5f, -0.5f}, 0.3f, color);
    n->AddComponent<MeshFilter>(mesh);
    n->AddComponent<MeshRenderer>(material);
    n->SetLocalPosition(position);
    return n;
}

// Sits at z -10 looking along +z, so things at z 0 are 10 units in front. The size is half the
// height of the view: 8 shows 16 world units from bottom to top.
Camera* AddCamera(World& world, float size) {
    Node* n = world.CreateNode("Main Camera");
    n->tag = "MainCamera";
    n->SetLocalPosition({0, 0, -10});
    Camera* cam = n->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
}

TEST(SceneRender, InstanceIsMadeOnceAndSharedMaterialComesBack) {
    World world;
    const MaterialPtr shared = Material::Create(kLitShader, "picture");
    Node* a = AddPrism(world, shared, {}, Color::White());
    Node* b = AddPrism(world, shared, {}, Color::White());
    MeshRenderer* ra = a->GetComponent<MeshRenderer>();
    MeshRenderer* rb = b->GetComponent<MeshRenderer>();

    // The first call to material() makes the instance, and later calls return that same one until
    // SetSharedMaterial drops it.
    const MaterialPtr instance = ra->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(ra->material(), instance);  // the same instance every time
    EXPECT_EQ(instance->name(), "picture (Instance)");
    // Written through the instance only: the shared material still reads 0, so the second prism is
    // unaffected.
    instance->SetFloat("_TextureAlpha", 0.5f);
    EXPECT_EQ(shared->GetFloat("_TextureAlpha"), 0.0f);
    EXPECT_EQ(rb->sharedMaterial(), shared);

    ra->SetSharedMaterial(shared);
    EXPECT_FALSE(ra->hasInstance());
    EXPECT_EQ(ra->sharedMaterial(), shared);
    EXPECT_NE(ra->material(), instance);  // a fresh instance after the swap
}

TEST(SceneRender, ClonesShareMeshAndMaterialButNotTheInstance) {
    World world;
    const MaterialPtr shared = Material::Create(kLitShader, "m");
    Node* a = AddPrism(world, shared, {}, Color::White());
    // Called only for its side effect: the original must own an instance before it is cloned, or
    // the check that the clone has none would prove nothing.
    a->GetComponent<MeshRenderer>()->material();
    Node* copy = a->Clone();
    MeshRenderer* rc = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh(), a->GetComponent<MeshFilter>()->mesh());
    EXPECT_EQ(rc->sharedMaterial(), a->GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_FALSE(rc->hasInstance());
}

TEST(SceneRender, CameraConvertsThroughItsNode) {
    Graphics::SetScreenSize(540, 960);
    World world;
    Camera* cam = AddCamera(world, 8);
    cam->node()->SetLocalPosition({1, 2, -10});
    world.Step();
    EXPECT_EQ(Camera::main(), cam);
    // The point lies on the camera's axis, so it lands mid-view at 0.5, 0.5. The z that comes back
    // is the distance from the camera, 0 - (-10) = 10, not a world depth.
    const Vec3 v = cam->WorldToViewportPoint({1, 2, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 10.0f, 1e-5f);
    // The top right pixel corner of the screen, 10 units in front.
    const Vec3 w = cam->ScreenToWorldPoint({540, 960, 10});
    // Half the view's width is 8 * 540 / 960 = 4.5, so the right edge is at 1 + 4.5 = 5.5 and the
    // top at 2 + 8 = 10.
    EXPECT_NEAR(w.x, 1 + 8 * 540.0f / 960.0f, 1e-4f);
    EXPECT_NEAR(w.y, 2 + 8, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    const Vec3 back = cam->ViewportToWorldPoint(cam->WorldToViewportPoint({3, -4, 2}));
    EXPECT_NEAR(back.x, 3, 1e-4f);
    EXPECT_NEAR(back.y, -4, 1e-4f);
    EXPECT_NEAR(back.z, 2, 1e-4f);
    cam->node()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(SceneRender, OnlyActiveRenderersAreDrawnHeadless) {
    World world;
    AddCamera(world, 5);
    const MaterialPtr shared = Material::Create(kLitShader);
    Node* a = AddPrism(world, shared, {}, Color::White());
    AddPrism(world, shared, {1, 0, 0}, Color::White());
    Node* hidden = AddPrism(world, shared, {2, 0, 0}, Color::White());
    hidden->SetActive(false);
    world.Step();
    RenderBackend& headless = Graphics::backend();
    // Three prisms less the hidden one make two draws, and since both use the same material it is
    // bound once.
    EXPECT_EQ(headless.stats().frame.drawCalls, 2u);
    EXPECT_EQ(headless.stats().frame.materialBinds, 1u);
    // One renderer goes as another comes, so the count stays at two. A list that missed either
    // change would give one or three.
    a->GetComponent<MeshRenderer>()->SetEnabled(false);
    hidden->SetActive(true);
    world.Step();
    EXPECT_EQ(headless.stats().frame.drawCalls, 2u);
    EXPECT_EQ(world.Service<RenderSystem>().rendererCount(), 2u);
}

class SceneRenderGl : public OffscreenTest {
  protected:
    // Skipping inside SetUp keeps the test body from running, so backend() is not reached without
    // a platform.
    void SetUp() override { Open(90, 160); }
};

// Both prisms stand in the same place, so only the layer masks decide which colour each camera
// sees.
TEST_F(SceneRenderGl, CameraLayersAndRenderTargetReadBack) {
    World world;
    Camera* main = AddCamera(world, 4);
    main->backgroundColor = Color{0, 0, 0, 1};
    main->cullingMask = 1u << 0;
    const MaterialPtr shared = Material::Create(kLitShader);
    AddPrism(world, shared, {0, 0, 0}, Color{1, 0, 0});
    Node* onIconLayer = AddPrism(world, shared, {0, 0, 0}, Color{0, 1, 0});
    onIconLayer->layer = 8;

    Node* iconNode = world.CreateNode("Icon Camera");
    iconNode->SetLocalPosition({0, 0, -10});
    Camera* icon = iconNode->AddComponent<Camera>();
    // Two world units over 32 pixels is 16 pixels a unit: the prism covers the middle 16, and
    // pixel (1, 30) near the top left corner shows background.
    icon->orthographicSize = 1;
    icon->cullingMask = 1u << 8;
    icon->backgroundColor = Color{0, 0, 1, 1};
    icon->targetTexture = std::make_shared<RenderTexture>(32, 32);
    world.Step();

    Texture screen(90, 160);
    ASSERT_TRUE(Graphics::backend().ReadPixels(nullptr, screen, 0, 0));
    // At 20 pixels a unit the centre is (45, 80), so this pixel is just below it, well inside the
    // front face.
    EXPECT_EQ(screen.GetPixel(45, 78), (Color32{255, 0, 0, 255}));  // only layer 0
    Texture iconPixels(32, 32);
    ASSERT_TRUE(icon->targetTexture->ReadPixels(iconPixels));
    EXPECT_EQ(iconPixels.GetPixel(16, 14), (Color32{0, 255, 0, 255}));  // only layer 8
    EXPECT_EQ(iconPixels.GetPixel(1, 30), (Color32{0, 0, 255, 255}));

    // A material instance changes one prism only.
    onIconLayer->GetComponent<MeshRenderer>()->material()->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    // The target holds what was last drawn, so the new colour shows only after another step.
    world.Step();
    ASSERT_TRUE(icon->targetTexture->ReadPixels(iconPixels));
    // The material's colour multiplies the mesh's: green 1 * 0.5 * 255 = 127.5, rounded to 128,
    // while red and blue stay 0.
    EXPECT_EQ(iconPixels.GetPixel(16, 14), (Color32{0, 128, 0, 255}));
    ASSERT_TRUE(Graphics::backend().ReadPixels(nullptr, screen, 0, 0));
    EXPECT_EQ(screen.GetPixel(45, 78), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace facet::engine
