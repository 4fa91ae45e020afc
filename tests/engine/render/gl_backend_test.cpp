// The GL backend on offscreen Mesa: meshes and textures go to the GPU once and again only when
// they change, render targets read back what their camera drew and can be shown by the
// interface, clipping works, and bad data is refused rather than drawn.

#include "engine/render/gl/gl_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "offscreen_fixture.h"
#include "support/log_capture.h"

namespace facet::engine {
namespace {

void MakeQuad(Mesh& m, float size, Color color) {
    // Clockwise as the camera sees it (y up, x right).
    const Vec3 v[] = {{-size, -size, 0}, {-size, size, 0}, {size, size, 0}, {size, -size, 0}};
    const Color c[] = {color, color, color, color};
    const Vec2 uv[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const int32_t i[] = {0, 1, 2, 2, 3, 0};
    m.SetVertices(v);
    m.SetColors(c);
    m.SetUVs(uv);
    m.SetIndices(i);
    m.RecalculateNormals();
}

// A square of cells x cells quads: with enough cells, more vertices than the renderer gathers
// into its per-frame batch, so the mesh is kept on the GPU.
void MakeGrid(Mesh& m, float size, Color color, int cells) {
    std::vector<Vec3> v;
    std::vector<int32_t> i;
    const float step = 2.0f * size / static_cast<float>(cells);
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x)
            v.push_back(
                {-size + step * static_cast<float>(x), -size + step * static_cast<float>(y), 0});
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            const int a = y * (cells + 1) + x;
            const int b = a + cells + 1;
            for (int k : {a, b, b + 1, b + 1, a + 1, a})
                i.push_back(k);
        }
    m.SetVertices(v);
    m.SetColors(std::vector<Color>(v.size(), color));
    m.SetIndices(i);
    m.RecalculateNormals();
}

class GlBackendTest : public OffscreenTest {
  protected:
    void SetUp() override {
        Open(64, 64);
        camera_.cameraToWorld = Mat4::Translate({0, 0, -10});
        camera_.orthographicSize = 2;
        camera_.background = Color{0, 0, 1, 1};
    }
    void Frame(std::span<const RenderItem> items, const UiDrawList* ui = nullptr) {
        renderer_.Render(backend(), std::span(&camera_, 1), items, ui, width(), height());
    }
    Color32 ScreenPixel(int x, int y) {
        Texture shot(width(), height());
        EXPECT_TRUE(backend().ReadPixels(nullptr, shot, 0, 0));
        return shot.GetPixel(x, y);
    }

    CameraView camera_;
    FrameRenderer renderer_;
};

TEST_F(GlBackendTest, UnchangedMeshesAreNotSentAgain) {
    constexpr int kCells = 24;
    ASSERT_GT((kCells + 1) * (kCells + 1), static_cast<int>(GlSmallMeshBatch::kMaxMeshVertices));
    std::vector<Mesh> meshes(10);
    for (Mesh& m : meshes)
        MakeGrid(m, 0.1f, Color::White(), kCells);
    Mesh& dynamic = meshes[9];
    dynamic.MarkDynamic();
    const MaterialPtr mat = Material::Create(kLitShader);
    std::vector<RenderItem> items;
    for (size_t i = 0; i < meshes.size(); ++i)
        items.push_back({&meshes[i], mat.get(),
                         Mat4::Translate({static_cast<float>(i) * 0.3f - 1.5f, 0, 0}), 0});

    Frame(items);
    EXPECT_EQ(backend().stats().frame.meshUploads, 10u);
    EXPECT_EQ(backend().stats().frame.drawCalls, 10u);
    Frame(items);
    EXPECT_EQ(backend().stats().frame.meshUploads, 0u);

    const Color red[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    meshes[3].SetColors(red);
    Frame(items);
    EXPECT_EQ(backend().stats().frame.meshUploads, 1u);

    for (int f = 0; f < 3; ++f) {
        MakeGrid(dynamic, 0.1f + 0.01f * static_cast<float>(f), Color::White(), kCells);
        Frame(items);
        EXPECT_EQ(backend().stats().frame.meshUploads, 1u) << "frame " << f;
    }
    EXPECT_EQ(backend().stats().frame.materialBinds, 1u);
}

// A picture-sized mesh (more vertices than the renderer keeps scratch space for between
// sendings) is drawn right when sent whole, when a run of it changes and when sent whole again.
TEST_F(GlBackendTest, AMeshTooBigToKeepScratchForShowsEachSending) {
    constexpr int kCells = 140;
    Mesh big;
    MakeGrid(big, 1.0f, Color::White(), kCells);
    const size_t n = big.vertices().size();
    ASSERT_GT(n, 16384u);
    big.SetUVs(std::vector<Vec2>(n));
    big.SetLayerAlphas(std::vector<float>(n, 0.0f));
    const MaterialPtr mat = Material::Create(kLitShader);
    const RenderItem item{&big, mat.get(), Mat4{}, 0};
    const auto lit = [&](Color32 p) { return p.r > 128 || p.g > 128; };

    Frame(std::span(&item, 1));
    const Color32 white = ScreenPixel(32, 32);
    EXPECT_TRUE(lit(white) && white.b > 128);

    // The lower rows red, sent as a run (the grid covers the middle half of the screen).
    const size_t rows = n / 2;
    const std::vector<Vec3> positions(big.vertices().begin(), big.vertices().begin() + rows);
    const std::vector<Vec3> normals(big.normals().begin(), big.normals().begin() + rows);
    const std::vector<Color> red(rows, Color{1, 0, 0});
    const std::vector<Vec2> uvs(rows);
    const std::vector<float> layers(rows, 0.0f);
    big.SetVertexRun(0, {positions, normals, red, uvs, layers});
    Frame(std::span(&item, 1));
    EXPECT_GT(backend().stats().frame.vertexRunUploads, 0u);
    const Color32 low = ScreenPixel(32, 20);
    const Color32 high = ScreenPixel(32, 44);
    EXPECT_TRUE(low.r > 128 && low.g < 64 && low.b < 64) << int(low.r) << " " << int(low.g);
    EXPECT_EQ(high, white);

    // All green, sent whole again.
    big.SetColors(std::vector<Color>(n, Color{0, 1, 0}));
    Frame(std::span(&item, 1));
    EXPECT_EQ(backend().stats().frame.meshUploads, 1u);
    for (const Color32 p : {ScreenPixel(32, 20), ScreenPixel(32, 44)})
        EXPECT_TRUE(p.g > 128 && p.r < 64 && p.b < 64) << int(p.r) << " " << int(p.g);
}

// Small meshes are placed on the CPU and drawn together in one call, sent anew each frame and
// never kept: each must still stand, face and light as its own transform says, a mirrored one
// included (its winding turns over, and culling would hide it if that were missed).
TEST_F(GlBackendTest, SmallMeshesAreDrawnTogetherWhereTheirTransformsPutThem) {
    std::vector<Mesh> quads(3);
    for (Mesh& m : quads)
        MakeQuad(m, 0.3f, Color{1, 1, 0});
    const MaterialPtr mat = Material::Create(kLitShader);
    const RenderItem items[] = {
        {&quads[0], mat.get(), Mat4::Translate({-1, 0, 0}), 0},
        {&quads[1], mat.get(), Mat4::TRS({0, 0, 0}, Quat::Identity(), {-1, 1, 1}), 0},
        {&quads[2], mat.get(), Mat4::TRS({1, 0.5f, 0}, Quat::AngleAxis(30, {0, 0, 1}), {1, 1, 1}),
         0}};
    Frame(items);
    EXPECT_EQ(backend().stats().frame.drawCalls, 1u);
    EXPECT_EQ(backend().stats().frame.meshUploads, 0u);
    struct Case {
        int x, y;
        Color32 expect;
    } cases[] = {{16, 32, {255, 255, 0, 255}},  // plain, front lit
                 {32, 32, {255, 255, 0, 255}},  // mirrored, still facing the camera
                 {48, 40, {255, 255, 0, 255}},  // turned and raised
                 {48, 32, {0, 0, 255, 255}},    // where the raised one would be without its move
                 {24, 32, {0, 0, 255, 255}}};   // between them
    for (const Case& c : cases)
        EXPECT_EQ(ScreenPixel(c.x, c.y), c.expect) << c.x << "," << c.y;
}

// A quad folded along its diagonal towards the camera: its two faces share vertices at an angle,
// so it is lit per pixel, where a flat quad is lit per vertex by another program.
void MakeFoldedQuad(Mesh& m, float size, Color color) {
    const Vec3 v[] = {
        {-size, -size, 0}, {-size, size, -size}, {size, size, 0}, {size, -size, -size}};
    const Color c[] = {color, color, color, color};
    const int32_t i[] = {0, 1, 2, 2, 3, 0};
    m.SetVertices(v);
    m.SetColors(c);
    m.SetIndices(i);
    m.RecalculateNormals();
}

// Flat and folded meshes taking turns, as a pen's strokes and its tip do: in an opaque material
// that tests depth, each program's meshes are drawn in one call whatever their order; in a
// blended one, where the order shows, they keep it and so each turn is a call of its own. Either
// way every mesh shows where its transform puts it.
TEST_F(GlBackendTest, SmallMeshesOfOneMaterialAreGatheredByProgramWhereTheOrderDoesNotShow) {
    ShaderRenderState blended;
    blended.blend = true;
    blended.depthWrite = false;
    const ShaderPtr blendedLit =
        Shader::Register({"Test/BlendedLit",
                          LitVertexSource(),
                          LitFragmentVariant("vec4 SurfaceColor(vec4 c, vec2 uv) { return c; }\n"),
                          blended,
                          {}});
    std::vector<Mesh> quads(4);
    for (size_t i = 0; i < quads.size(); ++i) {
        if (i % 2 == 0)
            MakeQuad(quads[i], 0.2f, Color{1, 1, 0});
        else
            MakeFoldedQuad(quads[i], 0.2f, Color{1, 1, 0});
    }
    ASSERT_TRUE(quads[0].flatShaded());
    ASSERT_FALSE(quads[1].flatShaded());
    struct Case {
        const char* name;
        MaterialPtr material;
        uint64_t draws;
    } cases[] = {{"opaque", Material::Create(kLitShader), 2},
                 {"blended", std::make_shared<Material>(blendedLit), 4}};
    for (const Case& c : cases) {
        std::vector<RenderItem> items;
        for (size_t i = 0; i < quads.size(); ++i)
            items.push_back({&quads[i], c.material.get(),
                             Mat4::Translate({static_cast<float>(i) - 1.5f, 0, 0}), 0});
        Frame(items);
        EXPECT_EQ(backend().stats().frame.drawCalls, c.draws) << c.name;
        for (int x : {8, 24, 40, 56}) {
            const Color32 shown = ScreenPixel(x, 32);
            EXPECT_GT(shown.r, 100) << c.name << " at " << x;
            EXPECT_LT(shown.b, 100) << c.name << " at " << x;
        }
        EXPECT_EQ(ScreenPixel(16, 32), (Color32{0, 0, 255, 255})) << c.name << " between";
    }
}

// A larger small mesh placed again and again (as the pens' tips are) is worked out once per turn
// and size and only moved after that: it must still follow its moves, and a change of its own
// colours must show at once.
TEST_F(GlBackendTest, AMeshPlacedManyTimesFollowsItsMovesAndItsOwnChanges) {
    Mesh grid;
    MakeGrid(grid, 0.2f, Color{1, 1, 0}, 8);
    ASSERT_GE(grid.vertices().size(), 64u);
    ASSERT_LE(grid.vertices().size(), GlSmallMeshBatch::kMaxMeshVertices);
    const MaterialPtr mat = Material::Create(kLitShader);
    const Quat turned = Quat::AngleAxis(45, {0, 0, 1});
    const auto place = [&](float x, float y, const Quat& turn) {
        return RenderItem{&grid, mat.get(), Mat4::TRS({x, y, 0}, turn, {1, 1, 1}), 0};
    };
    const Color32 yellow{255, 255, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    std::vector<RenderItem> items = {place(-1, 0, Quat::Identity()), place(1, 0, turned)};
    Frame(items);
    EXPECT_EQ(ScreenPixel(16, 32), yellow);
    EXPECT_EQ(ScreenPixel(48, 32), yellow);
    EXPECT_EQ(ScreenPixel(16, 48), blue);

    items = {place(-1, 1, Quat::Identity()), place(1, -1, turned)};
    Frame(items);
    EXPECT_EQ(ScreenPixel(16, 48), yellow);
    EXPECT_EQ(ScreenPixel(48, 16), yellow);
    EXPECT_EQ(ScreenPixel(16, 32), blue);

    grid.SetColors(std::vector<Color>(grid.vertices().size(), Color{1, 0, 0}));
    Frame(items);
    EXPECT_EQ(ScreenPixel(16, 48), red);
    EXPECT_EQ(ScreenPixel(48, 16), red);
}

TEST_F(GlBackendTest, TexturesAreSentOnceAndAgainAfterAChange) {
    Mesh quad;
    MakeQuad(quad, 1.0f, Color::White());
    auto tex = std::make_shared<Texture>(2, 2, Color32{0, 255, 0, 255});
    const MaterialPtr mat = Material::Create(kUnlitShader);
    mat->SetMainTexture(tex);
    const RenderItem item{&quad, mat.get(), Mat4{}, 0};
    Frame(std::span(&item, 1));
    EXPECT_EQ(backend().stats().frame.textureUploads, 1u);
    EXPECT_EQ(ScreenPixel(32, 32), (Color32{0, 255, 0, 255}));
    Frame(std::span(&item, 1));
    EXPECT_EQ(backend().stats().frame.textureUploads, 0u);
    tex->SetAllPixels(std::vector<Color32>(4, Color32{255, 0, 0, 255}));
    Frame(std::span(&item, 1));
    EXPECT_EQ(backend().stats().frame.textureUploads, 1u);
    EXPECT_EQ(ScreenPixel(32, 32), (Color32{255, 0, 0, 255}));
}

// A texture that can make its pixels again lets them go once sent: reading them then makes
// them again, the same, without a new sending, and keeps them (read once, likely read again);
// a change after that is sent and shown.
TEST_F(GlBackendTest, AReloadableTextureLetsItsPixelsGoOnceSent) {
    Mesh quad;
    MakeQuad(quad, 1.0f, Color::White());
    const std::vector<Color32> green(4, Color32{0, 255, 0, 255});
    auto tex = std::make_shared<Texture>(2, 2);
    tex->SetAllPixels(green);
    int made = 0;
    tex->SetPixelSource([&] {
        ++made;
        return green;
    });
    const MaterialPtr mat = Material::Create(kUnlitShader);
    mat->SetMainTexture(tex);
    const RenderItem item{&quad, mat.get(), Mat4{}, 0};
    const uint64_t version = tex->version();
    for (int round = 1; round <= 3; ++round) {
        Frame(std::span(&item, 1));
        EXPECT_EQ(backend().stats().frame.textureUploads, round == 1 ? 1u : 0u) << round;
        EXPECT_EQ(ScreenPixel(32, 32), (Color32{0, 255, 0, 255})) << round;
        EXPECT_EQ(tex->GetPixel(1, 1), (Color32{0, 255, 0, 255})) << round;
        EXPECT_EQ(made, 1) << round;  // made again after the first sending only
        EXPECT_EQ(tex->version(), version);
    }
    EXPECT_FALSE(tex->reloadable());
    tex->SetPixel(0, 0, Color32{255, 0, 0, 255});
    Frame(std::span(&item, 1));
    EXPECT_EQ(backend().stats().frame.textureUploads, 1u);
    EXPECT_EQ(ScreenPixel(18, 18), (Color32{255, 0, 0, 255}));  // texel (0, 0)
    EXPECT_EQ(tex->GetPixel(1, 0), (Color32{0, 255, 0, 255}));
}

TEST_F(GlBackendTest, TextureLayerFollowsTextureAlpha) {
    Mesh quad;
    MakeQuad(quad, 1.0f, Color{1, 0, 0});
    const MaterialPtr mat = Material::Create(kLitShader);
    mat->SetMainTexture(std::make_shared<Texture>(1, 1, Color32{0, 0, 255, 255}));
    const RenderItem item{&quad, mat.get(), Mat4{}, 0};
    struct Case {
        float alpha;
        Color32 expect;
    } cases[] = {{0.0f, {255, 0, 0, 255}}, {1.0f, {0, 0, 255, 255}}, {0.5f, {128, 0, 128, 255}}};
    for (const Case& c : cases) {
        mat->SetFloat("_TextureAlpha", c.alpha);
        Frame(std::span(&item, 1));
        const Color32 p = ScreenPixel(32, 32);
        EXPECT_NEAR(p.r, c.expect.r, 2) << c.alpha;
        EXPECT_NEAR(p.b, c.expect.b, 2) << c.alpha;
    }
}

TEST_F(GlBackendTest, RenderTargetReadsBackAndShowsInTheInterface) {
    Mesh quad;
    MakeQuad(quad, 0.5f, Color{1, 1, 0});
    const MaterialPtr mat = Material::Create(kLitShader);
    RenderTexture target(16, 16);
    CameraView iconCam = camera_;
    iconCam.target = &target;
    iconCam.background = Color{0, 1, 0, 1};
    const RenderItem item{&quad, mat.get(), Mat4{}, 0};
    renderer_.Render(backend(), std::span(&iconCam, 1), std::span(&item, 1), nullptr, width(),
                     height());

    Texture icon(20, 20, Color32{1, 2, 3, 4});
    ASSERT_TRUE(target.ReadPixels(icon, 2, 2));
    EXPECT_EQ(icon.GetPixel(0, 0), (Color32{1, 2, 3, 4}));          // outside the copy
    EXPECT_EQ(icon.GetPixel(3, 3), (Color32{0, 255, 0, 255}));      // background
    EXPECT_EQ(icon.GetPixel(10, 10), (Color32{255, 255, 0, 255}));  // the quad, front lit

    // The interface shows the target's picture directly, no copy through the CPU (the target's
    // texture holds none).
    EXPECT_FALSE(target.texture()->hasPixels());
    UiDrawList ui;
    ui.canvasSize = {64, 64};
    const UiVertex v[] = {{{0, 0}, {0, 0}, Color::White()},
                          {{0, 64}, {0, 1}, Color::White()},
                          {{64, 64}, {1, 1}, Color::White()},
                          {{64, 0}, {1, 0}, Color::White()}};
    ui.vertices.assign(std::begin(v), std::end(v));
    ui.indices = {0, 1, 2, 2, 3, 0};
    ui.commands.push_back({target.texture().get(), {}, 0, 6});
    Frame({}, &ui);
    EXPECT_EQ(ScreenPixel(2, 2), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(ScreenPixel(32, 32), (Color32{255, 255, 0, 255}));
}

TEST_F(GlBackendTest, InterfaceCommandsDrawInOrderInsideTheirClip) {
    UiDrawList ui;
    ui.canvasSize = {32, 32};  // half the screen's pixels: the interface scales up
    auto quad = [&](float x0, float y0, float x1, float y1, Color c) {
        const auto base = static_cast<uint32_t>(ui.vertices.size());
        ui.vertices.push_back({{x0, y0}, {}, c});
        ui.vertices.push_back({{x0, y1}, {}, c});
        ui.vertices.push_back({{x1, y1}, {}, c});
        ui.vertices.push_back({{x1, y0}, {}, c});
        for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u})
            ui.indices.push_back(base + i);
    };
    quad(0, 0, 32, 32, Color{1, 0, 0, 1});
    quad(0, 0, 32, 32, Color{1, 1, 1, 0.5f});
    ui.commands.push_back({nullptr, {}, 0, 6});
    ui.commands.push_back({nullptr, Rect{0, 0, 16, 32}, 6, 6});  // only the left half
    ui.commands.push_back({nullptr, {}, 6, 1000});               // past the end: skipped
    Frame({}, &ui);
    const Color32 left = ScreenPixel(10, 32);
    const Color32 right = ScreenPixel(50, 32);
    EXPECT_EQ(right, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(left.r, 255);
    EXPECT_NEAR(left.g, 128, 2);  // white at half alpha over red
    EXPECT_EQ(backend().stats().frame.uiDrawCalls, 2u);
}

TEST_F(GlBackendTest, MeshWithAnIndexPastItsVerticesIsNotDrawn) {
    test::LogCapture log;
    Mesh bad;
    const Vec3 v[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const int32_t i[] = {0, 1, 7};
    bad.SetVertices(v);
    bad.SetIndices(i);
    const MaterialPtr mat = Material::Create(kLitShader);
    const RenderItem item{&bad, mat.get(), Mat4{}, 0};
    Frame(std::span(&item, 1));
    EXPECT_EQ(backend().stats().frame.drawCalls, 0u);
    EXPECT_TRUE(log.ContainsError("index 7"));
    EXPECT_EQ(ScreenPixel(20, 40), (Color32{0, 0, 255, 255}));
}

TEST_F(GlBackendTest, EveryBuiltInShaderCompiles) {
    test::LogCapture log;
    Mesh quad;
    MakeQuad(quad, 0.5f, Color::White());
    std::vector<MaterialPtr> mats;
    for (std::string_view name : {kLitShader, kUnlitShader, kInterfaceShader})
        mats.push_back(Material::Create(name));
    std::vector<RenderItem> items;
    for (const MaterialPtr& m : mats)
        items.push_back({&quad, m.get(), Mat4{}, 0});
    Frame(items);
    EXPECT_EQ(backend().stats().frame.drawCalls, 3u);
    for (const auto& line : log.lines())
        EXPECT_NE(line.level, Log::Level::Error) << line.text;
}

TEST_F(GlBackendTest, BrokenShaderIsReportedByNameAndDrawsNothing) {
    test::LogCapture log;
    const ShaderPtr broken = Shader::Register(
        {"Test/Broken", LitVertexSource(), "#version 300 es\nvoid main() { oops }\n", {}, {}});
    Material mat(broken);
    Mesh quad;
    MakeQuad(quad, 1.0f, Color::White());
    const RenderItem item{&quad, &mat, Mat4{}, 0};
    Frame(std::span(&item, 1));
    EXPECT_TRUE(log.ContainsError("Test/Broken"));
    // The compiler's own message follows, so that the fault can be found in the source.
    const std::string said = "fragment stage does not compile: ";
    bool explained = false;
    for (const auto& line : log.lines()) {
        const std::size_t at = line.text.find(said);
        explained |= at != std::string::npos && line.text.size() > at + said.size();
    }
    EXPECT_TRUE(explained);
    EXPECT_EQ(backend().stats().frame.drawCalls, 0u);
}

}  // namespace
}  // namespace facet::engine
