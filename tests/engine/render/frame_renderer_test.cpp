// The order of a frame's draws, seen through a backend that records what it is asked to do:
// cameras by depth, culling layers, grouping by material, transparent draws back to front, the
// interface last.

#include "engine/render/frame_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/builtin_shaders.h"

namespace facet::engine {
namespace {

class RecordingBackend final : public RenderBackend {
  public:
    std::vector<std::string> log;
    const char* name() const override { return "recording"; }
    bool drawsPixels() const override { return false; }
    void BeginFrame(int w, int h) override {
        log.push_back("frame " + std::to_string(w) + "x" + std::to_string(h));
    }
    void BeginView(const RenderTexture* target, PixelRect vp, const Mat4&,
                   std::optional<Color> clear, bool) override {
        log.push_back(std::string(target ? "target" : "screen") + " " + std::to_string(vp.width) +
                      "x" + std::to_string(vp.height) + (clear ? " clear" : ""));
    }
    void BindMaterial(const Material& m) override {
        stats_.CountMaterialBind();
        log.push_back("bind " + m.name());
    }
    std::vector<const Mesh*> meshes;
    void DrawMesh(const Mesh& mesh, const Mat4& model) override {
        stats_.CountDraw();
        meshes.push_back(&mesh);
        log.push_back("draw " + std::to_string(static_cast<int>(model.Translation().x)));
    }
    void DrawInterface(const UiDrawList&) override { log.push_back("interface"); }
    void EndFrame() override { log.push_back("end"); }
    bool ReadPixels(const RenderTexture*, Texture&, int, int) override { return false; }
    void ReleaseRenderTexture(const RenderTexture&) override {}

    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& s : log) {
            if (s.rfind(prefix, 0) == 0)
                out.push_back(s);
        }
        return out;
    }
};

Mesh Triangle() {
    Mesh m;
    const Vec3 v[] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const int32_t i[] = {0, 1, 2};
    m.SetVertices(v);
    m.SetIndices(i);
    return m;
}

RenderItem At(const Mesh& mesh, const MaterialPtr& mat, float x, int layer = 0) {
    return {&mesh, mat.get(), Mat4::Translate({x, 0, x}), layer};
}

TEST(FrameRenderer, DrawsAreGroupedByMaterialWhateverTheirOrder) {
    const Mesh mesh = Triangle();
    const MaterialPtr a = Material::Create(kLitShader, "a");
    const MaterialPtr b = Material::Create(kLitShader, "b");
    const std::vector<RenderItem> items{At(mesh, a, 1), At(mesh, b, 2), At(mesh, a, 3),
                                        At(mesh, b, 4), At(mesh, a, 5)};
    RecordingBackend backend;
    FrameRenderer renderer;
    const CameraView cam;
    renderer.Render(backend, std::span(&cam, 1), items, nullptr, 100, 200);
    EXPECT_EQ(backend.stats().frame.materialBinds, 2u);
    EXPECT_EQ(backend.stats().frame.drawCalls, 5u);
    // Within a material the items keep their order.
    EXPECT_EQ(backend.Only("draw"),
              (std::vector<std::string>{"draw 1", "draw 3", "draw 5", "draw 2", "draw 4"}));
}

TEST(FrameRenderer, CamerasDrawByDepthAndSeeOnlyTheirLayers) {
    const Mesh mesh = Triangle();
    const MaterialPtr m = Material::Create(kLitShader, "m");
    const std::vector<RenderItem> items{At(mesh, m, 1, 0), At(mesh, m, 2, 5), At(mesh, m, 3, 31)};
    RenderTexture icon(32, 16);
    CameraView cams[2];
    cams[0].depth = 1;
    cams[0].cullingMask = 1u << 5;
    cams[0].target = &icon;
    cams[1].depth = -1;
    cams[1].cullingMask = (1u << 0) | (1u << 31);
    RecordingBackend backend;
    FrameRenderer renderer;
    renderer.Render(backend, cams, items, nullptr, 100, 200);
    EXPECT_EQ(backend.log,
              (std::vector<std::string>{"frame 100x200", "screen 100x200 clear",
                                        "screen 100x200 clear", "bind m", "draw 1", "draw 3",
                                        "target 32x16 clear", "bind m", "draw 2", "end"}));
}

TEST(FrameRenderer, TransparentDrawsComeAfterOpaqueOnesFarthestFirst) {
    const Mesh mesh = Triangle();
    const MaterialPtr opaque = Material::Create(kLitShader, "opaque");
    const MaterialPtr glass = Material::Create(kLitShader, "glass");
    glass->SetRenderQueue(3000);
    // The camera sits at z = -10 looking along +z, so larger z is farther.
    const std::vector<RenderItem> items{At(mesh, glass, 1), At(mesh, opaque, 2), At(mesh, glass, 5),
                                        At(mesh, glass, 3)};
    RecordingBackend backend;
    FrameRenderer renderer;
    CameraView cam;
    cam.cameraToWorld = Mat4::Translate({0, 0, -10});
    renderer.Render(backend, std::span(&cam, 1), items, nullptr, 10, 10);
    EXPECT_EQ(backend.Only("draw"),
              (std::vector<std::string>{"draw 2", "draw 5", "draw 3", "draw 1"}));
}

TEST(FrameRenderer, InterfaceComesLastAndEmptyItemsAreSkipped) {
    const Mesh mesh = Triangle();
    const Mesh empty;
    const MaterialPtr m = Material::Create(kLitShader, "m");
    const std::vector<RenderItem> items{At(empty, m, 1),
                                        {&mesh, nullptr, Mat4{}, 0},
                                        {nullptr, m.get(), Mat4{}, 0},
                                        At(mesh, m, 4)};
    UiDrawList ui;
    ui.commands.push_back({});
    RecordingBackend backend;
    FrameRenderer renderer;
    const CameraView cam;
    renderer.Render(backend, std::span(&cam, 1), items, &ui, 10, 10);
    EXPECT_EQ(backend.Only("draw"), (std::vector<std::string>{"draw 4"}));
    ASSERT_GE(backend.log.size(), 3u);
    EXPECT_EQ(backend.log[backend.log.size() - 2], "interface");
    EXPECT_EQ(backend.log[backend.log.size() - 3], "screen 10x10");
}

// A mesh with a coarse form is drawn coarse in a view where one unit of it spans fewer pixels
// than the form asks for: the view's height in pixels over its height in world units, times the
// item's largest scale. Each camera picks for itself.
TEST(FrameRenderer, CoarseFormWhereTheMeshShowsSmall) {
    const Mesh fine = Triangle();
    const Mesh coarse = Triangle();
    const MaterialPtr m = Material::Create(kLitShader, "m");
    struct Case {
        float orthographicSize;  // a 200-pixel-high screen: 100 / size pixels per world unit
        Vec3 scale;
        float coarseBelow;
        const Mesh* drawn;
    };
    const Case cases[] = {
        {5.0f, {1, 1, 1}, 30.0f, &coarse},         // 20 pixels a unit
        {5.0f, {1, 1, 1}, 20.0f, &fine},           // exactly at the size: fine
        {5.0f, {1, 2, 1}, 30.0f, &fine},           // its largest scale counts
        {5.0f, {-2, 1, 1}, 30.0f, &fine},          // mirrored
        {10.0f, {1.5f, 1, 1}, 30.0f, &coarse},     // zoomed out
        {1.0f, {0.5f, 0.5f, 0.5f}, 30.0f, &fine},  // zoomed in
        {5.0f, {1, 1, 1}, 0.0f, &fine},            // no size given
    };
    for (const Case& c : cases) {
        RenderItem item{&fine, m.get(), Mat4::Scale(c.scale), 0, &coarse, c.coarseBelow};
        RecordingBackend backend;
        FrameRenderer renderer;
        CameraView cam;
        cam.orthographicSize = c.orthographicSize;
        renderer.Render(backend, std::span(&cam, 1), std::span(&item, 1), nullptr, 100, 200);
        ASSERT_EQ(backend.meshes.size(), 1u);
        EXPECT_EQ(backend.meshes[0], c.drawn)
            << c.orthographicSize << " " << c.scale.x << "," << c.scale.y << " " << c.coarseBelow;
    }
    // The same item in a close camera and a far one in one frame; an empty coarse form is skipped
    // like an empty mesh.
    const Mesh empty;
    const RenderItem items[] = {{&fine, m.get(), Mat4{}, 0, &coarse, 30.0f},
                                {&fine, m.get(), Mat4{}, 0, &empty, 30.0f}};
    CameraView cams[2];
    cams[0].orthographicSize = 1.0f;   // 100 pixels a unit
    cams[1].orthographicSize = 10.0f;  // 10
    cams[1].depth = 1.0f;
    RecordingBackend backend;
    FrameRenderer renderer;
    renderer.Render(backend, cams, items, nullptr, 100, 200);
    EXPECT_EQ(backend.meshes, (std::vector<const Mesh*>{&fine, &fine, &coarse}));
}

TEST(FrameRenderer, HeadlessReadsTargetsBackBlank) {
    RenderTexture rt(4, 2);
    Texture out(6, 3, Color32{9, 9, 9, 9});
    EXPECT_TRUE(rt.ReadPixels(out, 1, 1));  // no backend installed: the headless one
    EXPECT_EQ(out.GetPixel(1, 1), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(out.GetPixel(4, 2), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(out.GetPixel(0, 0), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(out.GetPixel(5, 1), (Color32{9, 9, 9, 9}));
}

}  // namespace
}  // namespace facet::engine
