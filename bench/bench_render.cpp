// Frame cost of a picture-sized scene: 3,000 prisms, 5 % of them rewritten every frame (the pens'
// current triangles), drawn offscreen with Mesa when GL is available; the headless variant
// measures the CPU side alone (sorting, grouping, the draw loop) with the null renderer.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_fixtures.h"
#include "engine/core/random.h"
#include "engine/platform/platform.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/primitives.h"

namespace {

using namespace facet::engine;

constexpr int kPrisms = 3000;
constexpr int kChangedPerFrame = kPrisms / 20;

struct PrismField {
    std::vector<std::unique_ptr<Mesh>> meshes;
    std::vector<MaterialPtr> materials;
    std::vector<RenderItem> items;
    CameraView camera;
    int next = 0;

    // `instances`: every prism has its own material (as while the completion animation fades
    // each triangle), otherwise all share one.
    explicit PrismField(bool instances) {
        camera.cameraToWorld = Mat4::Translate({0, 0, -10});
        camera.orthographicSize = 30;
        const MaterialPtr shared = Material::Create(kLitShader);
        for (int i = 0; i < kPrisms; ++i) {
            const float x = static_cast<float>(i % 50) - 25.0f;
            const float y = static_cast<float>(i / 50) - 30.0f;
            meshes.push_back(std::make_unique<Mesh>());
            MakePrism(*meshes.back(), {x, y}, {x + 0.5f, y + 0.9f}, {x + 0.9f, y}, 0.5f,
                      Color{0.2f + 0.01f * static_cast<float>(i % 60), 0.5f, 0.7f});
            materials.push_back(instances ? std::make_shared<Material>(*shared) : shared);
            items.push_back({meshes.back().get(), materials.back().get(), Mat4{}, 0});
        }
    }

    void ChangeSome() {
        for (int k = 0; k < kChangedPerFrame; ++k) {
            const int i = next;
            next = (next + 1) % kPrisms;
            const float x = static_cast<float>(i % 50) - 25.0f;
            const float y = static_cast<float>(i / 50) - 30.0f;
            MakePrism(*meshes[static_cast<size_t>(i)], {x, y}, {x + 0.5f, y + 0.95f}, {x + 0.9f, y},
                      0.5f, Color{0.9f, 0.3f, 0.2f});
        }
    }
};

void RunFrames(benchmark::State& state, RenderBackend& backend, PrismField& field, int w, int h,
               bool finish) {
    FrameRenderer renderer;
    renderer.Render(backend, std::span(&field.camera, 1), field.items, nullptr, w, h);
    for (auto _ : state) {
        field.ChangeSome();
        renderer.Render(backend, std::span(&field.camera, 1), field.items, nullptr, w, h);
        if (finish)
            glFinish();  // count the GPU's work (Mesa draws on the CPU) in the frame
    }
    state.counters["draws"] = static_cast<double>(backend.stats().frame.drawCalls);
    state.counters["uploads"] = static_cast<double>(backend.stats().frame.meshUploads);
    state.counters["binds"] = static_cast<double>(backend.stats().frame.materialBinds);
}

void BM_RenderFrame_Offscreen(benchmark::State& state) {
    auto platform = facet::bench::OffscreenOrSkip(state, 540, 960);
    if (!platform)
        return;
    PrismField field(state.range(0) != 0);
    RunFrames(state, platform->renderer(), field, 540, 960, true);
}
BENCHMARK(BM_RenderFrame_Offscreen)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("instances")
    ->Unit(benchmark::kMillisecond);

void BM_RenderFrame_CpuSide(benchmark::State& state) {
    NullBackend backend;
    PrismField field(state.range(0) != 0);
    RunFrames(state, backend, field, 540, 960, false);
}
BENCHMARK(BM_RenderFrame_CpuSide)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("instances")
    ->Unit(benchmark::kMillisecond);

}  // namespace
