// The drawing screen's interface alone, drawn offscreen with Mesa at 540x960 and 720x1280 as a
// player sees it while a picture is drawn: the top bar and its progress, the money pill, the
// corner buttons, the speed gauge and the upgrade cards along the bottom. Each frame builds the
// draw list and draws it over a cleared screen (interface:1), against the clear alone
// (interface:0), so the difference is what the interface costs a frame.

#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>
#include <time.h>

#include <memory>
#include <span>
#include <string>

#include "bench_fixtures.h"
#include "bench_support.h"
#include "engine/platform/platform.h"
#include "engine/render/camera_view.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/ui_system.h"
#include "progress/user_progress.h"
#include "ui/popups/popup_nodes.h"

namespace {

using namespace facet;

// Processor time of the whole process, every thread.
double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_InterfaceFrame_Offscreen(benchmark::State& state) {
    const bool withInterface = state.range(0) != 0;
    const auto width = static_cast<int>(state.range(1));
    const int height = width * 16 / 9;
    auto platform = bench::OffscreenOrSkip(state, width, height);
    if (!platform)
        return;
    bench::BenchGame bench("facet_bench_interface_frame", width, height);
    app::HeadlessGame& game = bench.game();
    // The hints would cover the screen; the money shows four figures, as in a player's game.
    game.Progress().TapToSpeedUpTutorialShown(true);
    game.Progress().SwipeToRotateTutorialShown(true);
    game.Progress().Money = 3016;
    // Past the first picture, whose closed upgrades strip carries a note of its own.
    game.Progress().incrementSoldCount("origami");
    game.Progress().TotalSoldModelsCount(1);
    game.Boot();
    game.Frames(30);
    game.Tap(popup_nodes::kStartPageTapAreaPath);
    game.Frames(120);

    engine::UiSystem& ui = game.world().Service<engine::UiSystem>();
    engine::CameraView camera;
    camera.background = {0.95f, 0.92f, 0.87f, 1.0f};
    engine::FrameRenderer renderer;
    engine::RenderBackend& backend = platform->renderer();
    const auto frame = [&] {
        const engine::UiDrawList* list = withInterface ? &ui.BuildDrawList() : nullptr;
        renderer.Render(backend, std::span(&camera, 1), {}, list, width, height);
        glFinish();  // count the GPU's work (Mesa draws on the CPU) in the frame
    };
    frame();
    const double processorBefore = ProcessorSeconds();
    for (auto _ : state)
        frame();
    // Mesa's drawing threads too: what the frame costs a device's cores, waits for one left out.
    state.counters["processor_ms"] = benchmark::Counter(
        (ProcessorSeconds() - processorBefore) * 1e3 / static_cast<double>(state.iterations()));
    state.counters["draws"] = static_cast<double>(backend.stats().frame.uiDrawCalls);
    state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
}
BENCHMARK(BM_InterfaceFrame_Offscreen)
    ->ArgsProduct({{0, 1}, {540, 720}})
    ->ArgNames({"interface", "width"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
