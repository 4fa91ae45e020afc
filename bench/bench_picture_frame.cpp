// The frame cost of the largest picture while 40 pens draw it, offscreen with Mesa at 540x960
// and 720x1280:
// 2,011 prisms of which 40 are rebuilt every frame (the triangles the pens finish), drawn either
// as one merged mesh kept up to date by the picture's batch (merged:1, what the game does) or as
// each prism its own mesh (merged:0, the way the picture used to be handed over; the renderer
// now gathers such small meshes into one draw a frame, placing their vertices on the CPU, so
// this measures that path, no longer a draw per prism). Also the encoding of a sold picture's
// 512x512 icon.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "drawing/picture_batch.h"
#include "engine/platform/platform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "picture/mesh_utils.h"
#include "picture/triangle.h"

namespace {

using namespace facet;
using engine::Vec3;

constexpr int kTriangles = 2011;
constexpr int kPens = 40;
constexpr int kColumns = 45;

struct PictureField {
    engine::World world;
    engine::Node* picture = nullptr;
    std::vector<std::unique_ptr<Triangle>> triangles;
    PictureBatch batch;
    engine::MaterialPtr material = engine::Material::Create(engine::kLitShader);
    engine::CameraView camera;
    std::vector<engine::RenderItem> items;
    int next = 0;
    int round = 0;

    PictureField() {
        camera.cameraToWorld = engine::Mat4::Translate({0, 0, -10});
        camera.orthographicSize = 26;
        picture = world.CreateNode("PolyPicture");
        for (int i = 0; i < kTriangles; ++i) {
            triangles.push_back(std::make_unique<Triangle>(picture->CreateChild("Triangle")));
            Place(i);
        }
        batch.Attach(*picture, material);
        batch.Sync(triangles);
    }

    // A prism in the grid, a little taller every round so each rebuild really changes it.
    void Place(int i) {
        Triangle& t = *triangles[static_cast<size_t>(i)];
        const float x = static_cast<float>(i % kColumns) - 22.0f;
        const float y = static_cast<float>(i / kColumns) - 22.0f;
        const float h = 0.8f + 0.01f * static_cast<float>(round % 10);
        const Vec3 centre(x + 0.45f, y + 0.3f, 0.0f);
        MeshUtils::UpdateMeshForTriangle(
            *t.mesh, Vec3(x, y, -0.25f) - centre, Vec3(x + 0.5f, y + h, -0.25f) - centre,
            Vec3(x + 0.9f, y, -0.25f) - centre, Vec3(x, y, 0.25f) - centre,
            Vec3(x + 0.5f, y + h, 0.25f) - centre, Vec3(x + 0.9f, y, 0.25f) - centre,
            engine::Color{0.2f + 0.01f * static_cast<float>(i % 60), 0.5f, 0.7f, 1.0f});
        t.GO->SetLocalPosition(centre);
    }

    void FinishSome() {
        for (int k = 0; k < kPens; ++k) {
            Place(next);
            next = (next + 1) % kTriangles;
            if (next == 0)
                ++round;
        }
    }

    // What the frame renderer is handed: the merged mesh, or every prism on its own.
    void GatherItems(bool merged) {
        items.clear();
        if (merged) {
            items.push_back({&batch.mesh(), material.get(), picture->localToWorldMatrix(), 0});
            return;
        }
        for (const auto& t : triangles)
            items.push_back({t->mesh.get(), material.get(), t->GO->localToWorldMatrix(), 0});
    }
};

void BM_PictureFrame_Offscreen(benchmark::State& state) {
    const bool merged = state.range(0) != 0;
    const auto kWidth = static_cast<int>(state.range(1));
    const int kHeight = kWidth * 16 / 9;
    auto platform = bench::OffscreenOrSkip(state, kWidth, kHeight);
    if (!platform)
        return;
    PictureField field;
    engine::FrameRenderer renderer;
    engine::RenderBackend& backend = platform->renderer();
    field.GatherItems(merged);
    renderer.Render(backend, std::span(&field.camera, 1), field.items, nullptr, kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        field.FinishSome();
        if (merged)
            field.batch.Sync(field.triangles);
        field.GatherItems(merged);
        renderer.Render(backend, std::span(&field.camera, 1), field.items, nullptr, kWidth,
                        kHeight);
        glFinish();  // count the GPU's work (Mesa draws on the CPU) in the frame
    }
    state.counters["draws"] = static_cast<double>(backend.stats().frame.drawCalls);
    state.counters["uploads"] = static_cast<double>(backend.stats().frame.meshUploads);
    state.counters["runs"] = static_cast<double>(backend.stats().frame.vertexRunUploads);
}
BENCHMARK(BM_PictureFrame_Offscreen)
    ->ArgsProduct({{0, 1}, {540, 720}})
    ->ArgNames({"merged", "width"})
    ->Unit(benchmark::kMillisecond);

// Encoding a sold picture's icon (bench_fixtures.h).
void BM_EncodePngIcon(benchmark::State& state) {
    const engine::Texture icon = bench::PictureIcon();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> png = engine::EncodePng(icon);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePngIcon)->Unit(benchmark::kMillisecond);

}  // namespace
