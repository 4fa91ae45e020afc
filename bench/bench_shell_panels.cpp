// The interface shell's heavier moments in the whole scene, headless: a frame with the chapters
// screen up (every chapter with its level cells laid out) and a frame with the tools panel open
// on its pens tab.

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "ui/chapters/chapters_scene.h"
#include "ui/hud/hud.h"
#include "ui/tools/tools_panel.h"

namespace {

using namespace facet;

template <typename Open>
void FrameWithPanel(benchmark::State& state, const char* folder, Open open) {
    bench::BenchGame bench(folder);
    app::HeadlessGame& game = bench.game();
    game.Boot();
    game.Frames(5);
    open(*game.hud());
    game.Frames(30);
    for (auto _ : state)
        game.Frames(1);
}

void BM_FrameWithTheChaptersScreenUp(benchmark::State& state) {
    FrameWithPanel(state, "facet_bench_chapters", [](HUD& hud) { hud.chaptersScene->Show(); });
}
BENCHMARK(BM_FrameWithTheChaptersScreenUp)->Unit(benchmark::kMicrosecond);

void BM_FrameWithTheToolsPanelOpen(benchmark::State& state) {
    FrameWithPanel(state, "facet_bench_tools", [](HUD& hud) { hud.toolsPanel->Open(); });
}
BENCHMARK(BM_FrameWithTheToolsPanelOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
