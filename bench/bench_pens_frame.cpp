// What forty pens cost a frame beside the picture, offscreen with Mesa at 720x1280: each pen's
// tip ("basic" look, front and back, in its coarse form where it shows small) and its strokes
// (the three edge boxes, the current stroke's box and the filled wedge), all in the picture's
// lit material, moved a little every frame as the pens move. The strokes light per vertex and
// the tips per pixel, in whatever order the scene hands them over; the renderer gathers them
// into runs of small meshes.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "drawing/pen_marker_model.h"
#include "engine/platform/platform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "picture/mesh_utils.h"

namespace {

using namespace facet;
using engine::Vec2;
using engine::Vec3;

constexpr int kPens = 40;
constexpr int kStrokesPerPen = 5;
constexpr float kMarkerScale = 0.6f;

std::vector<PenMarkerPart> BasicLook() {
    const std::filesystem::path path =
        std::filesystem::path(FACET_SOURCE_DIR) / "resources/pen_markers/basic.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return PenMarkerModel::Parse(text.str(), path.string());
}

struct PensField {
    engine::MaterialPtr material = engine::Material::Create(engine::kLitShader);
    std::vector<PenMarkerPart> look = BasicLook();
    engine::Mesh marker = PenMarkerModel::BuildMesh(look);
    engine::Mesh coarseMarker = PenMarkerModel::BuildMesh(look, PenMarkerModel::Detail::Coarse);
    // 0: the tips are drawn fine at any size.
    float coarseBelow = 0.0f;
    std::vector<engine::Mesh> strokes;
    engine::CameraView camera;
    std::vector<engine::RenderItem> items;
    int frame = 0;

    PensField(float cameraSize, bool coarse) {
        camera.cameraToWorld = engine::Mat4::Translate({0, 0, -10});
        camera.orthographicSize = cameraSize;
        if (coarse)
            coarseBelow = PenMarkerModel::CoarseBelowPixelsPerUnit(look);
        for (int i = 0; i < kPens * kStrokesPerPen; ++i)
            strokes.push_back(i % kStrokesPerPen == kStrokesPerPen - 1
                                  ? MeshUtils::CreateMeshForTriangle()
                                  : MeshUtils::CreateMeshForRectangle());
    }

    // Each pen in a cell of a grid over the picture, its strokes and tip a little further on
    // every frame; the scene lists every pen's strokes, then its two tips.
    void Step() {
        ++frame;
        items.clear();
        const float shift = 0.01f * static_cast<float>(frame % 50);
        for (int p = 0; p < kPens; ++p) {
            const float x = static_cast<float>(p % 8) * 5.0f - 17.5f + shift;
            const float y = static_cast<float>(p / 8) * 8.0f - 16.0f;
            const engine::Color color{0.2f + 0.02f * static_cast<float>(p), 0.5f, 0.7f, 1.0f};
            for (int s = 0; s < kStrokesPerPen; ++s) {
                engine::Mesh& mesh = strokes[static_cast<size_t>(p * kStrokesPerPen + s)];
                const float sy = y + static_cast<float>(s) * 0.6f;
                if (s == kStrokesPerPen - 1)
                    MeshUtils::UpdateMeshForTriangle(
                        mesh, Vec3(x, sy, -0.25f), Vec3(x + 1.5f, sy + 2.0f, -0.25f),
                        Vec3(x + 3.0f, sy, -0.25f), Vec3(x, sy, 0.25f),
                        Vec3(x + 1.5f, sy + 2.0f, 0.25f), Vec3(x + 3.0f, sy, 0.25f), color);
                else
                    MeshUtils::UpdateMeshForRectangle(mesh, Vec2(x, sy), Vec2(x + 3.0f, sy),
                                                      Vec2(x + 3.0f, sy + 0.5f), Vec2(x, sy + 0.5f),
                                                      -0.25f, 0.25f, color);
                items.push_back({&mesh, material.get(), engine::Mat4{}, 0});
            }
            const Vec3 tip(x + 3.0f, y + 0.5f, -0.25f - kMarkerScale / 2.0f);
            const engine::Vec3 size(kMarkerScale, kMarkerScale, kMarkerScale);
            items.push_back({&marker, material.get(),
                             engine::Mat4::TRS(tip, engine::Quat::Euler(-50.0f, 0.0f, 0.0f), size),
                             0, &coarseMarker, coarseBelow});
            items.push_back({&marker, material.get(),
                             engine::Mat4::TRS(tip + Vec3(0, 0, 0.5f + kMarkerScale),
                                               engine::Quat::Euler(-50.0f, 180.0f, 0.0f), size),
                             0, &coarseMarker, coarseBelow});
        }
    }
};

void BM_PensFrame_Offscreen(benchmark::State& state) {
    constexpr int kWidth = 720;
    constexpr int kHeight = 1280;
    auto platform = bench::OffscreenOrSkip(state, kWidth, kHeight);
    if (!platform)
        return;
    PensField field(static_cast<float>(state.range(0)), state.range(1) != 0);
    engine::FrameRenderer renderer;
    engine::RenderBackend& backend = platform->renderer();
    field.Step();
    renderer.Render(backend, std::span(&field.camera, 1), field.items, nullptr, kWidth, kHeight);
    glFinish();
    for (auto _ : state) {
        field.Step();
        renderer.Render(backend, std::span(&field.camera, 1), field.items, nullptr, kWidth,
                        kHeight);
        glFinish();  // count the GPU's work (Mesa draws on the CPU) in the frame
    }
    state.counters["draws"] = static_cast<double>(backend.stats().frame.drawCalls);
    const float pixelsPerUnit = kHeight / (2.0f * field.camera.orthographicSize) * kMarkerScale;
    const engine::Mesh& tip = pixelsPerUnit < field.coarseBelow ? field.coarseMarker : field.marker;
    state.counters["tip_px"] = static_cast<double>(tip.bounds().size().y * pixelsPerUnit);
    state.counters["vertices"] = static_cast<double>(
        kPens * (2 * tip.vertices().size() +
                 static_cast<size_t>(kStrokesPerPen) * field.strokes[0].vertices().size()));
}
// The camera as at the start of a large picture (tips about fifty pixels tall) and zoomed out
// as it ends (about twenty-five), with the tips always fine or coarse where they show small.
BENCHMARK(BM_PensFrame_Offscreen)
    ->ArgsProduct({{26, 52}, {0, 1}})
    ->ArgNames({"camera_size", "coarse"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
